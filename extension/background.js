// Linkhaul's extension: hands the page you are viewing (its current HTML,
// links added by scripts included), the links inside a selection, or one
// link to linkhaul-host, which starts Linkhaul with it as a browser command
// would.
//
// One file for Chromium-based browsers (a service worker) and Firefox (an
// event page): everything is reached through promises on the one namespace
// each browser has.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;

const HOST = "org.linkhaul.host";
const PAGE_ENTRY = "linkhaul-page";
const LINK_ENTRY = "linkhaul-link";
const SELECTION_ENTRY = "linkhaul-selection";
const PAGE_TITLE = "Hand all links to the download manager";
const LINK_TITLE = "Hand this link to the download manager";
const SELECTION_TITLE = "Hand the selected links to the download manager";

api.runtime.onInstalled.addListener(createMenuEntries);
api.contextMenus.onClicked.addListener(onMenuClicked);
api.action.onClicked.addListener(onActionClicked);

function createMenuEntries() {
  // An entry that is still there from an earlier version is fine.
  const ignore = () => void api.runtime.lastError;
  api.contextMenus.create({ id: PAGE_ENTRY, title: PAGE_TITLE, contexts: ["page"] }, ignore);
  api.contextMenus.create({ id: LINK_ENTRY, title: LINK_TITLE, contexts: ["link"] }, ignore);
  api.contextMenus.create({ id: SELECTION_ENTRY, title: SELECTION_TITLE, contexts: ["selection"] }, ignore);
}

// The menu's three entries. Returns what became of it: {ok: true} or {error}.
function onMenuClicked(info, tab) {
  if (info.menuItemId === LINK_ENTRY) return handLink(tab, info.pageUrl || tab.url, info.linkUrl);
  if (info.menuItemId === SELECTION_ENTRY) return handPage(tab, readSelection, info.frameId);
  return handPage(tab);
}

// The toolbar button hands the whole page, as the page's entry does.
function onActionClicked(tab) {
  return handPage(tab);
}

// reader runs in the page (or, for a selection, the frame the menu was
// opened in) and gives the message: the page's address and HTML.
function handPage(tab, reader = readPage, frameId = 0) {
  return handOver(tab, async () => {
    const target = { tabId: tab.id, frameIds: [frameId || 0] };
    const [injection] = await api.scripting.executeScript({ target, func: reader });
    if (!injection || !injection.result) throw new Error("The page cannot be read");
    if (injection.result.error) throw new Error(injection.result.error);
    return injection.result;
  });
}

function handLink(tab, pageUrl, linkUrl) {
  return handOver(tab, async () => ({ url: pageUrl, link: linkUrl }));
}

// Runs in the page: its address and its HTML as it is now.
function readPage() {
  return { url: location.href, html: document.documentElement.outerHTML };
}

// Runs in the page: its address and a page of the links that the selection
// touches, in page order, each a copy of its element (text, title and
// images, which give a link its text) with the address the browser resolved,
// so Linkhaul reads just these links as the page has them.
function readSelection() {
  const selection = getSelection();
  const ranges = [];
  for (let i = 0; i < selection.rangeCount; i++) ranges.push(selection.getRangeAt(i));
  const chosen = [...document.links].filter((link) => ranges.some((range) => range.intersectsNode(link)));
  if (chosen.length === 0) return { error: "The selection holds no link" };
  const anchors = chosen.map((link) => {
    const copy = link.cloneNode(true);
    copy.setAttribute("href", link.href);
    return copy.outerHTML;
  });
  const html = '<!DOCTYPE html>\n<html><head><meta charset="utf-8"></head><body>\n' + anchors.join("\n") +
    "\n</body></html>\n";
  return { url: location.href, html };
}

async function handOver(tab, makeMessage) {
  let outcome;
  try {
    const answer = await api.runtime.sendNativeMessage(HOST, await makeMessage());
    outcome = answer && answer.ok === true ? { ok: true } : { error: (answer && answer.error) || "linkhaul-host gave no answer" };
  } catch (e) {
    outcome = { error: explain(e) };
  }
  await show(tab, outcome);
  return outcome;
}

function explain(e) {
  const message = (e && e.message) || String(e);
  // Chromium: "Specified native messaging host not found."; Firefox: "No such native application ...".
  if (/not found|no such native application/i.test(message)) {
    // Firefox's message ends without a full stop.
    const sentence = /[.!?]$/.test(message) ? message : message + ".";
    return sentence + " Run linkhaul-host.exe --install once (see Linkhaul's README).";
  }
  return message;
}

// A failure shows as "!" on the toolbar button, the host's message as its
// title; a success clears both.
async function show(tab, outcome) {
  if (!tab || tab.id === undefined) return;
  const tabId = tab.id;
  try {
    await api.action.setBadgeBackgroundColor({ tabId, color: "#c00000" });
    await api.action.setBadgeText({ tabId, text: outcome.ok ? "" : "!" });
    await api.action.setTitle({ tabId, title: outcome.ok ? PAGE_TITLE : "Linkhaul: " + outcome.error });
  } catch (e) {
    // The tab has gone meanwhile: nothing to show it on.
  }
}
