#!/usr/bin/env python3
"""Derives the address test tables from web-platform-tests' URL data.

  derive_cases.py urltestdata.json > urltestdata.txt
  derive_cases.py --hosts toascii.json IdnaTestV2.json > hosts.txt

The JSON files are those of web-platform-tests, url/resources/. Each output
line is one case, its fields separated by tabs:

  urltestdata.txt  input, base ("" for none), expected href or "failure"
  hosts.txt        host, expected ASCII host or "failure"; read as
                   "https://" host "/x" (IdnaTestV2's hosts with the
                   characters that would end a host percent-encoded)

Backslash escapes stand for what a line cannot hold: \\\\ \\t \\n \\r and
\\xHH (other control characters, and a "#" at the start of a line). Lines
beginning with "#" are comments: the source, and the data's section notes.
Unpaired surrogates, which only JavaScript strings can hold, become U+FFFD,
as they do when a browser hands the string to its URL parser. Of IdnaTestV2.json
every tenth case is taken: the whole file restates UTS #46's own tests.
"""
import json
import re
import sys


def text(value):
    value = re.sub(r"[\ud800-\udfff]", "\ufffd", value)
    out = []
    for c in value:
        if c == "\\":
            out.append("\\\\")
        elif c == "\t":
            out.append("\\t")
        elif c == "\n":
            out.append("\\n")
        elif c == "\r":
            out.append("\\r")
        elif ord(c) < 0x20 or ord(c) == 0x7F:
            out.append("\\x%02X" % ord(c))
        else:
            out.append(c)
    line = "".join(out)
    return "\\x23" + line[1:] if line.startswith("#") else line


def comment(entry):
    return "# " + entry.lstrip("# ").replace("\n", " ")


def url_cases(path):
    lines = ["# From web-platform-tests, url/resources/urltestdata.json, by derive_cases.py."]
    for entry in json.load(open(path, encoding="utf-8")):
        if isinstance(entry, str):
            if "README" not in entry:
                lines.append(comment(entry))
            continue
        expected = "failure" if entry.get("failure") else text(entry["href"])
        lines.append("\t".join([text(entry["input"]), text(entry.get("base") or ""), expected]))
    return lines


def host_ending_encoded(value):
    return "".join("%%%02X" % ord(c) if c in ":/?#\\" else c for c in value)


def host_cases(path, every=1, encode=lambda value: value):
    name = path.replace("\\", "/").split("/")[-1]
    lines = ["# From web-platform-tests, url/resources/%s, by derive_cases.py." % name]
    cases = 0
    for entry in json.load(open(path, encoding="utf-8")):
        if isinstance(entry, str):
            continue
        if entry["input"] == "":
            continue
        cases += 1
        if (cases - 1) % every:
            continue
        output = entry.get("output")
        host = encode(entry["input"])
        lines.append("\t".join([text(host), "failure" if output is None else text(output)]))
    return lines


def main(args):
    if args[:1] == ["--hosts"]:
        lines = host_cases(args[1]) + host_cases(args[2], every=10, encode=host_ending_encoded)
    else:
        lines = url_cases(args[0])
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv[1:])
