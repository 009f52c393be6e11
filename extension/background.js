// Linkhaul's extension: hands the page you are viewing (its current HTML,
// links added by scripts included) or one link to linkhaul-host, which
// starts Linkhaul with it as a browser command would.
//
// One file for Chromium-based browsers (a service worker) and Firefox (an
// event page): everything is reached through promises on the one namespace
// each browser has.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;

const HOST = "org.linkhaul.host";
const PAGE_ENTRY = "linkhaul-page";
const LINK_ENTRY = "linkhaul-link";
const PAGE_TITLE = "Hand all links to the download manager";
const LINK_TITLE = "Hand this link to the download manager";

api.runtime.onInstalled.addListener(createMenuEntries);
api.contextMenus.onClicked.addListener(onMenuClicked);
api.action.onClicked.addListener(onActionClicked);

function createMenuEntries() {
  // An entry that is still there from an earlier version is fine.
  const ignore = () => void api.runtime.lastError;
  api.contextMenus.create({ id: PAGE_ENTRY, title: PAGE_TITLE, contexts: ["page"] }, ignore);
  api.contextMenus.create({ id: LINK_ENTRY, title: LINK_TITLE, contexts: ["link"] }, ignore);
}

// The menu's two entries. Returns what became of it: {ok: true} or {error}.
function onMenuClicked(info, tab) {
  if (info.menuItemId === LINK_ENTRY) return handLink(tab, info.pageUrl || tab.url, info.linkUrl);
  return handPage(tab);
}

// The toolbar button hands the whole page, as the page's entry does.
function onActionClicked(tab) {
  return handPage(tab);
}

function handPage(tab) {
  return handOver(tab, async () => {
    const [injection] = await api.scripting.executeScript({ target: { tabId: tab.id }, func: readPage });
    if (!injection || !injection.result) throw new Error("The page cannot be read");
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
    return message + " Run linkhaul-host.exe --install once (see Linkhaul's README).";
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
