#!/usr/bin/env node
// browser-links.mjs PAGE_URL PAGE_FILE [--scripting-disabled]
//
// Lists document.links of a page file as headless Chromium reads it when the
// file is served from PAGE_URL: one JSON line per link, in document order:
//   {"href", "text", "tag", "title", "alt", "raw"}
// href is the browser's resolved a.href, text the element's textContent with
// white space collapsed and trimmed, tag "a" or "area", title the title
// attribute, alt the area's alt (for "a": the alt of its first img), raw the
// href attribute as written (after character references).
//
// The page is answered from the file with "Content-Type: text/html" and no
// charset, so the page's own BOM or meta decides its encoding. Every other
// request is aborted. Scripts must not add or change links, but the parser
// has to run with scripting enabled (noscript content is then raw text, not
// markup): turning JavaScript off in Chromium also turns the parser's
// scripting flag off, so instead JavaScript stays on and the response carries
// "Content-Security-Policy: script-src 'none'", which blocks every script,
// event handler and javascript: URL. --scripting-disabled turns JavaScript
// off instead, to see what a browser without scripting makes of the page.
//
// Used as a module, it keeps one browser for many pages: see openBrowser().
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const DEFAULT_TIMEOUT_MS = 20000;

const CHROMIUM_FLAGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  // The fallback encoding of an undeclared page follows the UI language:
  // en-US gives windows-1252, as the portable build assumes.
  '--lang=en-US',
];

// Reads the links in the page; runs inside the page.
function readLinks() {
  // ASCII white space only, as HTML's "strip and collapse": U+00A0 stays.
  const collapse = (s) => (s || '').replace(/[\t\n\f\r ]+/g, ' ').replace(/^ | $/g, '');
  return Array.from(document.links, (link) => {
    const tag = link.localName === 'area' ? 'area' : 'a';
    const img = tag === 'a' ? link.querySelector('img') : null;
    return {
      href: link.href,
      text: collapse(link.textContent),
      tag,
      title: collapse(link.getAttribute('title')),
      alt: collapse(tag === 'area' ? link.getAttribute('alt') : img && img.getAttribute('alt')),
      raw: link.getAttribute('href'),
    };
  });
}

function withoutFragment(address) {
  const url = new URL(address);
  url.hash = '';
  return url.href;
}

export class LinkBrowser {
  constructor(browser, profileDir) {
    this.browser = browser;
    this.profileDir = profileDir;
  }

  // The links of the page file served from pageUrl, with base (the
  // document's base URL) and url (the document's address once loaded).
  async links(pageUrl, pageFile, { timeoutMs = DEFAULT_TIMEOUT_MS, scriptingDisabled = false } = {}) {
    const body = await readFile(pageFile);
    const target = withoutFragment(pageUrl);
    const page = await this.browser.newPage();
    try {
      page.setDefaultTimeout(timeoutMs);
      if (scriptingDisabled) await page.setJavaScriptEnabled(false);
      await page.setRequestInterception(true);
      let served = false;
      page.on('request', (request) => {
        const isPage = !served && request.isNavigationRequest() && request.url() === target;
        if (!isPage) {
          // "aborted": a stopped navigation (meta refresh, ...) leaves the
          // page in place instead of showing an error page.
          request.abort('aborted').catch(() => {});
          return;
        }
        served = true;
        const headers = { 'Content-Type': 'text/html' };
        if (!scriptingDisabled) headers['Content-Security-Policy'] = "script-src 'none'";
        request.respond({ status: 200, headers, body }).catch(() => {});
      });
      await page.goto(pageUrl, { waitUntil: 'load', timeout: timeoutMs });
      const links = await page.evaluate(readLinks);
      const base = await page.evaluate(() => document.baseURI);
      return { url: page.url(), base, links };
    } finally {
      await page.close().catch(() => {});
    }
  }

  async close() {
    await this.browser.close().catch(() => {});
    await rm(this.profileDir, { recursive: true, force: true });
  }
}

export async function openBrowser() {
  const profileDir = await mkdtemp(path.join(tmpdir(), 'linkhaul-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true, // --headless=new
    userDataDir: profileDir,
    args: CHROMIUM_FLAGS,
    protocolTimeout: 60000,
  });
  return new LinkBrowser(browser, profileDir);
}

async function main(argv) {
  const args = argv.filter((a) => a !== '--scripting-disabled');
  if (args.length !== 2) {
    process.stderr.write('usage: browser-links.mjs PAGE_URL PAGE_FILE [--scripting-disabled]\n');
    return 2;
  }
  const browser = await openBrowser();
  try {
    const { links } = await browser.links(args[0], args[1], {
      scriptingDisabled: args.length !== argv.length,
    });
    process.stdout.write(links.map((link) => JSON.stringify(link) + '\n').join(''));
    return 0;
  } finally {
    await browser.close();
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main(process.argv.slice(2)).then(
    (code) => process.exit(code),
    (error) => {
      process.stderr.write(`browser-links: ${error.message}\n`);
      process.exit(1);
    },
  );
}
