// The extension in headless Chromium or Firefox ESR, through the native build of the host
// to a stand-in linkhaul.exe that records how it was started: the page's
// entry hands the page's current HTML (with a link that a script added),
// the link's entry one link, the selection's entry a page of just the links
// the selection touches, and a failing host, or one not registered, shows its
// message on the toolbar button.
//
// node extension_test.mjs chromium|firefox BROWSER HOST STANDIN EXTENSION WORK
//
// Firefox runs the extension as shipped, unsigned (ESR allows that with
// xpinstall.signatures.required off), installed into its profile; the host's
// manifest is the one --install writes under ~/.mozilla/native-messaging-hosts.
// No test can reach a Firefox extension's background page, so the test's copy
// of the extension adds a content script on the test's page that passes the
// page's requests to the background, where they call what a menu entry or the
// button calls.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [browserName, browserProgram, hostProgram, standIn, extensionSource, work] = process.argv.slice(2);
const firefox = browserName === "firefox";

const home = path.join(work, "home");
const userData = path.join(home, ".config", "chromium");
const hostFolder = path.join(work, "host");
// The browser's temporary files go to a short path: Chromium's singleton
// socket lives there, and a socket's path may hold at most 107 bytes, which
// a deep checkout's build folder passes.
const temp = fs.mkdtempSync(path.join(os.tmpdir(), "lh-browser-"));
const record = path.join(work, "record.txt");
fs.rmSync(work, { recursive: true, force: true });
for (const folder of [userData, hostFolder]) fs.mkdirSync(folder, { recursive: true });
const host = path.join(hostFolder, "linkhaul-host");
fs.copyFileSync(hostProgram, host);
fs.copyFileSync(standIn, path.join(hostFolder, "linkhaul.exe"));
for (const file of fs.readdirSync(hostFolder)) fs.chmodSync(path.join(hostFolder, file), 0o755);

// A home of its own: --install writes the host's manifest where Chromium
// looks, ~/.config/chromium/NativeMessagingHosts, which is also beside the
// profile below. The host and the stand-in get the rest through Chromium.
const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, ".config"), TMPDIR: temp,
              LH_STANDIN_RECORD: record };
delete env.LH_STANDIN_LOG;
execFileSync(host, ["--install"], { env, stdio: ["ignore", "ignore", "inherit"] });

// The extension as shipped, with host permission for the test's page added:
// a test cannot make the user's click that grants it for the tab (activeTab).
const extension = path.join(work, "extension");
fs.cpSync(extensionSource, extension, { recursive: true });
const manifest = JSON.parse(fs.readFileSync(path.join(extension, "manifest.json"), "utf8"));
manifest.host_permissions = ["http://127.0.0.1/*"];
if (firefox) {
  manifest.content_scripts = [{ matches: ["http://127.0.0.1/*"], js: ["test_bridge.js"] }];
  fs.writeFileSync(path.join(extension, "test_bridge.js"), `
    window.addEventListener("message", async (event) => {
      if (event.source !== window || !event.data || !event.data.linkhaulTest) return;
      const answer = await browser.runtime.sendMessage(event.data);
      window.postMessage({ linkhaulAnswer: answer }, "*");
    });`);
  fs.appendFileSync(path.join(extension, "background.js"), `
    api.runtime.onMessage.addListener(async (message, sender) => {
      if (!message || !message.linkhaulTest) return undefined;
      if (message.what === "ping") return { ready: true };
      const tab = sender.tab;
      const outcome = message.what === "button" ? await onActionClicked(tab)
        : await onMenuClicked({ ...message.extra, pageUrl: tab.url }, tab);
      return { outcome, badge: await api.action.getBadgeText({ tabId: tab.id }),
               title: await api.action.getTitle({ tabId: tab.id }) };
    });`);
}
fs.writeFileSync(path.join(extension, "manifest.json"), JSON.stringify(manifest, null, 2));

// Chromium's id for the extension comes from its public key, Firefox's is
// in the manifest; the host's manifest must name the same.
const id = crypto.createHash("sha256").update(Buffer.from(manifest.key, "base64")).digest("hex").slice(0, 32)
  .replace(/[0-9a-f]/g, (digit) => String.fromCharCode(97 + parseInt(digit, 16)));
const hostManifestPath = firefox
  ? path.join(home, ".mozilla", "native-messaging-hosts", "org.linkhaul.host.json")
  : path.join(userData, "NativeMessagingHosts", "org.linkhaul.host.json");
const hostManifest = JSON.parse(fs.readFileSync(hostManifestPath, "utf8"));
if (firefox) {
  assert.deepEqual(hostManifest.allowed_extensions, [manifest.browser_specific_settings.gecko.id]);
} else {
  assert.deepEqual(hostManifest.allowed_origins, [`chrome-extension://${id}/`]);
}
assert.equal(hostManifest.path, host);

const PAGE = `<!doctype html>
<html><head><meta charset="utf-8"><title>Downloads</title></head><body>
<a href="files/a.zip">Caf\u00e9 A</a> <a href="http://mirror.example/b%20c.zip">B</a>
<p id="picks">Take <a href="s/one.zip">One</a>, <a href="s/two.pdf?q=\u00e9">&nbsp;Two &amp; more&nbsp;</a> and
<a href="http://other.example/three.exe" title="Three"><img src="t.png" alt="3"></a> from here</p>
<a href="s/four.zip">Four</a>
<script>
  const added = document.createElement("a");
  added.id = "added";
  added.href = "added/d.zip";
  added.textContent = "D";
  document.body.append(added);
</script>
</body></html>`;
const server = http.createServer((request, response) => {
  response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
  response.end(PAGE);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const pageUrl = `http://127.0.0.1:${server.address().port}/downloads/index.html`;

// How the stand-in was started, once it has written its record.
async function started() {
  const end = Date.now() + 60000;
  while (!fs.existsSync(record)) {
    assert.ok(Date.now() < end, "linkhaul.exe was not started");
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  const lines = fs.readFileSync(record, "utf8").split("\n");
  const count = Number(lines[0].replace("arguments: ", ""));
  const page = fs.readFileSync(record + ".page");
  fs.rmSync(record);
  return { args: lines.slice(1, 1 + count), page };
}

// Calls in the extension's service worker (Firefox: through the page's
// bridge) what choosing an entry or the button calls, for the test's tab,
// and reads the button's badge and title.
async function choose(worker, what, extra, page) {
  if (firefox) {
    return page.evaluate((what, extra) => new Promise((resolve) => {
      window.addEventListener("message", function answered(event) {
        if (!event.data || !event.data.linkhaulAnswer) return;
        window.removeEventListener("message", answered);
        resolve(event.data.linkhaulAnswer);
      });
      window.postMessage({ linkhaulTest: true, what, extra }, "*");
    }), what, extra ?? {});
  }
  return worker.evaluate(async (url, what, extra) => {
    const [tab] = await chrome.tabs.query({ url });
    const outcome = what === "button" ? await onActionClicked(tab) : await onMenuClicked({ ...extra, pageUrl: url }, tab);
    return { outcome, badge: await chrome.action.getBadgeText({ tabId: tab.id }),
             title: await chrome.action.getTitle({ tabId: tab.id }) };
  }, pageUrl, what, extra);
}

// Firefox reads its extensions from the profile: the extension as a file
// named by its id, unsigned.
async function launchFirefox() {
  const profile = path.join(home, "firefox-profile");
  fs.mkdirSync(path.join(profile, "extensions"), { recursive: true });
  execFileSync("zip", ["-qr", path.join(profile, "extensions", `${manifest.browser_specific_settings.gecko.id}.xpi`), "."],
               { cwd: extension });
  return puppeteer.launch({
    browser: "firefox",
    executablePath: browserProgram,
    headless: true,
    userDataDir: profile,
    env,
    extraPrefsFirefox: {
      "xpinstall.signatures.required": false,
      "extensions.autoDisableScopes": 0,
      "extensions.enabledScopes": 15,
      "extensions.originControls.grantByDefault": true,
    },
  });
}

// The content script is in the page once it answers a request it does not know.
async function waitForBridge(page) {
  const end = Date.now() + 60000;
  for (;;) {
    const ready = await page.evaluate(() => new Promise((resolve) => {
      window.addEventListener("message", (event) => {
        if (event.data && "linkhaulAnswer" in event.data) resolve(true);
      });
      window.postMessage({ linkhaulTest: true, what: "ping" }, "*");
      setTimeout(() => resolve(false), 500);
    }));
    if (ready) return;
    assert.ok(Date.now() < end, "the extension's content script did not come into the page");
  }
}

const browser = firefox ? await launchFirefox() : await puppeteer.launch({
  executablePath: browserProgram,
  headless: false,  // the headless mode that runs extensions is asked for below
  userDataDir: userData,
  env,
  ignoreDefaultArgs: ["--disable-extensions"],
  args: ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         `--load-extension=${extension}`, `--disable-extensions-except=${extension}`],
});
try {
  const worker = firefox ? null : await (await browser.waitForTarget(
    (target) => target.type() === "service_worker" && target.url() === `chrome-extension://${id}/background.js`,
    { timeout: 60000 })).worker();
  const page = await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForSelector("#added");
  if (firefox) await waitForBridge(page);

  const handedPage = await choose(worker, "menu", { menuItemId: "linkhaul-page" }, page);
  assert.deepEqual(handedPage.outcome, { ok: true });
  assert.equal(handedPage.badge, "");
  const pageStart = await started();
  assert.equal(pageStart.args.length, 2);
  assert.equal(pageStart.args[0], pageUrl);
  assert.equal(path.dirname(pageStart.args[1]), path.join(temp, "Linkhaul"));
  assert.match(path.basename(pageStart.args[1]), /^page-[0-9a-f]{16}\.html$/);
  assert.deepEqual([...pageStart.page.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  const html = pageStart.page.subarray(3).toString("utf8");
  for (const part of ['<a href="files/a.zip">Caf\u00e9 A</a>', 'href="http://mirror.example/b%20c.zip"',
                      '<a id="added" href="added/d.zip">D</a>']) {
    assert.ok(html.includes(part), `the page file lacks ${part}:\n${html}`);
  }
  console.log(`page entry: linkhaul.exe ${pageStart.args.join(" ")} (${pageStart.page.length} bytes)`);

  const linkUrl = new URL("files/a.zip", pageUrl).href;
  const handedLink = await choose(worker, "menu", { menuItemId: "linkhaul-link", linkUrl }, page);
  assert.deepEqual(handedLink.outcome, { ok: true });
  const linkStart = await started();
  assert.deepEqual(linkStart.args, [pageUrl, linkUrl]);
  console.log(`link entry: linkhaul.exe ${linkStart.args.join(" ")}`);

  // A selection from inside "Take" to the end of the paragraph touches three links.
  await page.evaluate(() => {
    const picks = document.getElementById("picks");
    const range = document.createRange();
    range.setStart(picks.firstChild, 2);
    range.setEnd(picks.lastChild, 3);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  const handedSelection = await choose(worker, "menu", { menuItemId: "linkhaul-selection", frameId: 0 }, page);
  assert.deepEqual(handedSelection.outcome, { ok: true });
  const selectionStart = await started();
  assert.equal(selectionStart.args[0], pageUrl);
  assert.match(path.basename(selectionStart.args[1]), /^page-[0-9a-f]{16}\.html$/);
  const picked = selectionStart.page.subarray(3).toString("utf8");
  const hrefs = [...picked.matchAll(/<a [^>]*href="([^"]*)"/g)].map((match) => match[1]);
  assert.deepEqual(hrefs, [new URL("s/one.zip", pageUrl).href, new URL("s/two.pdf?q=%C3%A9", pageUrl).href,
                           "http://other.example/three.exe"], picked);
  for (const part of [">One</a>", ">&nbsp;Two &amp; more&nbsp;</a>", 'title="Three"', 'alt="3"']) {
    assert.ok(picked.includes(part), `the selection's page lacks ${part}:\n${picked}`);
  }
  console.log(`selection entry: linkhaul.exe ${selectionStart.args.join(" ")} with ${hrefs.length} links`);

  // A selection without links starts nothing and says so on the button.
  await page.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.querySelector("title"));
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  const noLinks = await choose(worker, "menu", { menuItemId: "linkhaul-selection", frameId: 0 }, page);
  assert.deepEqual(noLinks.outcome, { error: "The selection holds no link" });
  assert.equal(noLinks.badge, "!");
  assert.ok(!fs.existsSync(record), "linkhaul.exe was started for a selection without links");

  // No Linkhaul beside the host: the host's error shows on the button.
  fs.rmSync(path.join(hostFolder, "linkhaul.exe"));
  const failed = await choose(worker, "button", undefined, page);
  assert.match(failed.outcome.error ?? "", /^Cannot start ".*linkhaul\.exe": /);
  assert.equal(failed.badge, "!");
  assert.equal(failed.title, "Linkhaul: " + failed.outcome.error);
  console.log(`toolbar button without linkhaul.exe: "${failed.title}"`);

  // The host no longer registered: the button tells the user how to register it.
  execFileSync(host, ["--uninstall"], { env, stdio: ["ignore", "ignore", "inherit"] });
  assert.ok(!fs.existsSync(hostManifestPath));
  const unregistered = await choose(worker, "button", undefined, page);
  assert.match(unregistered.outcome.error ?? "", /(not found|No such native application .*)\. Run linkhaul-host\.exe --install once/);
  assert.equal(unregistered.badge, "!");
  assert.equal(unregistered.title, "Linkhaul: " + unregistered.outcome.error);
  console.log(`toolbar button without the host registered: "${unregistered.title}"`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(temp, { recursive: true, force: true });
}
console.log(`the extension in ${firefox ? "Firefox" : "Chromium"}: passed`);
