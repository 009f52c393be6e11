#!/usr/bin/env node
// compare-links.mjs [options] PAGE_FILE|FOLDER...
//
// For each page, lists its links with Linkhaul (list_links) and with headless
// Chromium (browser-links.mjs, one browser for all pages), applies Linkhaul's
// rules to the browser's list and prints where the two differ. A page's
// address is BASE followed by its path inside the folder given (for a file
// given by itself, its name), unless --url says otherwise.
//
// Options:
//   --base URL         address of the folders given (http://docs.example.org/)
//   --url URL          address of the single page file given
//   --list-links PATH  the list_links program (build/native/tools/list-links/list_links)
//   --limit N          compare at most N pages (sorted by path)
//   --timeout MS       per page, each side (20000)
//   --show N           differences printed per page (10; 0 prints none)
//   --report FILE      write every page's differences to FILE as JSON
//   --all              also print the pages that agree
import { execFile } from 'node:child_process';
import { access, constants, readdir, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { compareLinks } from './align.mjs';
import { openBrowser } from './browser-links.mjs';
import { expectedLinks, rejectedBecause } from './link-rules.mjs';

const run = promisify(execFile);
const HERE = path.dirname(fileURLToPath(import.meta.url));
const REPO = path.resolve(HERE, '..', '..');

function parseArgs(argv) {
  const options = {
    base: 'http://docs.example.org/',
    url: null,
    listLinks: path.join(REPO, 'build/native/tools/list-links/list_links'),
    limit: Infinity,
    timeoutMs: 20000,
    show: 10,
    report: null,
    all: false,
    inputs: [],
  };
  const valued = { '--base': 'base', '--url': 'url', '--list-links': 'listLinks', '--report': 'report' };
  const numeric = { '--limit': 'limit', '--timeout': 'timeoutMs', '--show': 'show' };
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--all') options.all = true;
    else if (arg in valued) options[valued[arg]] = argv[++i];
    else if (arg in numeric) options[numeric[arg]] = Number(argv[++i]);
    else if (arg.startsWith('--')) throw new Error(`unknown option ${arg}`);
    else options.inputs.push(arg);
  }
  if (options.inputs.length === 0) throw new Error('no page file or folder given');
  return options;
}

async function htmlFilesUnder(folder) {
  const found = [];
  for (const entry of await readdir(folder, { withFileTypes: true, recursive: true })) {
    if (entry.isFile() && /\.x?html?$/i.test(entry.name)) {
      found.push(path.join(entry.parentPath ?? entry.path, entry.name));
    }
  }
  return found.sort();
}

// [{ file, name, url }] for every page to compare.
async function pagesOf(options) {
  const pages = [];
  for (const input of options.inputs) {
    if ((await stat(input)).isDirectory()) {
      for (const file of await htmlFilesUnder(input)) {
        const name = path.relative(input, file).split(path.sep).join('/');
        pages.push({ file, name, url: new URL(name, options.base).href });
      }
    } else {
      const name = path.basename(input);
      pages.push({ file: input, name, url: options.url ?? new URL(name, options.base).href });
    }
  }
  return pages.slice(0, options.limit);
}

function jsonLines(text) {
  return text.split('\n').filter((line) => line.trim() !== '').map((line) => JSON.parse(line));
}

async function linkhaulLinks(options, page) {
  const { stdout } = await run(options.listLinks, [page.url, page.file], {
    timeout: options.timeoutMs,
    maxBuffer: 1 << 30,
  });
  return jsonLines(stdout);
}

function withTimeout(promise, ms, what) {
  let timer;
  const expiry = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} timed out after ${ms} ms`)), ms);
  });
  return Promise.race([promise, expiry]).finally(() => clearTimeout(timer));
}

// One browser for all pages; a new one after a page that timed out or
// brought the browser down.
class BrowserPool {
  constructor() {
    this.current = null;
  }

  async links(page, timeoutMs) {
    if (!this.current || !this.current.browser.connected) {
      if (this.current) await this.current.close();
      this.current = await openBrowser();
    }
    try {
      return await withTimeout(this.current.links(page.url, page.file, { timeoutMs }), timeoutMs + 5000, 'browser');
    } catch (error) {
      await this.current.close();
      this.current = null;
      throw error;
    }
  }

  async close() {
    if (this.current) await this.current.close();
  }
}

const quote = (s) => JSON.stringify(s);

function describe(diff) {
  const { kind, expected: e, linkhaul: l } = diff;
  switch (kind) {
    case 'missing': return `missing  ${e.href}  ${quote(e.text)}`;
    case 'extra': return `extra    ${l.href}  ${quote(l.text)}` + (diff.because ? `  (${diff.because})` : '');
    case 'href': return `href     ${quote(e.text)}: browser ${e.href} | linkhaul ${l.href}`;
    default: return `text     ${e.href}: browser ${quote(e.text)} | linkhaul ${quote(l.text)}`;
  }
}

function printPage(result, options) {
  const { page, diffs, error } = result;
  if (error) {
    console.log(`== ${page.name}: not compared: ${error}`);
    return;
  }
  if (diffs.length === 0 && !options.all) return;
  const counts = {};
  for (const d of diffs) counts[d.kind] = (counts[d.kind] ?? 0) + 1;
  const summary = Object.entries(counts).map(([k, n]) => `${n} ${k}`).join(', ') || 'agree';
  console.log(`== ${page.name} (${page.url}): browser ${result.browserCount}, linkhaul ${result.linkhaulCount}: ${summary}`);
  for (const d of diffs.slice(0, options.show)) console.log(`   ${describe(d)}`);
  if (diffs.length > options.show && options.show > 0) console.log(`   ... ${diffs.length - options.show} more`);
}

async function comparePage(pool, options, page) {
  try {
    const [linkhaul, browser] = await Promise.all([linkhaulLinks(options, page), pool.links(page, options.timeoutMs)]);
    const expected = expectedLinks(browser.links, page.url, browser.base);
    const { diffs, compared } = compareLinks(expected, linkhaul);
    for (const d of diffs) {
      if (d.kind === 'extra') d.because = rejectedBecause(d.linkhaul.href, page.url);
    }
    return { page, diffs, compared, browserCount: expected.length, linkhaulCount: linkhaul.length };
  } catch (error) {
    return { page, error: (error.message || String(error)).split('\n')[0] };
  }
}

async function main(argv) {
  const options = parseArgs(argv);
  await access(options.listLinks, constants.X_OK).catch(() => {
    throw new Error(`no list_links at ${options.listLinks}: build the target list_links (native preset) or give --list-links`);
  });
  const pages = await pagesOf(options);
  const pool = new BrowserPool();
  const results = [];
  try {
    for (const page of pages) {
      const result = await comparePage(pool, options, page);
      printPage(result, options);
      results.push(result);
    }
  } finally {
    await pool.close();
  }
  const done = results.filter((r) => !r.error);
  const totals = {};
  const extras = {};
  for (const r of done) {
    for (const d of r.diffs) {
      totals[d.kind] = (totals[d.kind] ?? 0) + 1;
      if (d.kind === 'extra') extras[d.because ?? 'other'] = (extras[d.because ?? 'other'] ?? 0) + 1;
    }
  }
  const sum = (f) => done.reduce((n, r) => n + f(r), 0);
  console.log('');
  console.log(`pages compared:  ${done.length}` + (done.length < results.length ? ` (${results.length - done.length} failed)` : ''));
  console.log(`pages agreeing:  ${done.filter((r) => r.diffs.length === 0).length}`);
  console.log(`links compared:  ${sum((r) => r.compared)}`);
  console.log(`links differing: ${sum((r) => r.diffs.length)}` +
    (Object.keys(totals).length ? ` (${Object.entries(totals).map(([k, n]) => `${n} ${k}`).join(', ')})` : ''));
  if (totals.extra) {
    console.log(`extra links:     ${Object.entries(extras).map(([k, n]) => `${n} ${k}`).join(', ')}`);
  }
  if (options.report) {
    await writeFile(options.report, JSON.stringify(results, null, 1));
  }
  return 0;
}

main(process.argv.slice(2)).then(
  (code) => process.exit(code),
  (error) => {
    process.stderr.write(`compare-links: ${error.message}\n`);
    process.exit(2);
  },
);
