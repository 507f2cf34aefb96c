// Hands what the user shares to Brenvo's native messaging host, which opens the share panel.
// Everything Brenvo decides (what the draft holds, what Add stores) happens in the host; this
// script only gathers the page's selection, link, title or PDF bytes.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;

const hostName = "com.orvantel.brenvo.share";
// One byte more than the largest PDF Brenvo stores: a longer PDF is shown over the limit, as one
// from any other program is, and nothing more of it is ever sent.
const largestPdf = 50 * 1024 * 1024 + 1;
// PDF bytes per message: browsers take messages of at most 64 MiB, and the host at most 16 MiB.
const pdfPartSize = 6 * 1024 * 1024;

function isPdfLink(url) {
  try {
    return /\.pdf$/i.test(new URL(url).pathname);
  } catch {
    return false;
  }
}

function pdfName(url) {
  try {
    const segments = new URL(url).pathname.split("/");
    return decodeURIComponent(segments[segments.length - 1]) || "document.pdf";
  } catch {
    return "document.pdf";
  }
}

function notify(message) {
  api.notifications.create({
    type: "basic",
    iconUrl: api.runtime.getURL("icons/brenvo-48.png"),
    title: api.i18n.getMessage("extensionName"),
    message,
  });
}

// Sends the messages to the host and waits for its last answer (added, cancelled or failed); a
// failure is told to the user. The port stays open while the panel is up.
function sendToHost(messages) {
  return new Promise((resolve) => {
    let answered = false;
    const port = api.runtime.connectNative(hostName);
    port.onMessage.addListener((reply) => {
      if (reply.status === "shown") {
        return;
      }
      answered = true;
      port.disconnect();
      if (reply.status === "failed") {
        notify(reply.message);
      }
      resolve(reply);
    });
    port.onDisconnect.addListener(() => {
      if (!answered) {
        notify(api.i18n.getMessage("hostMissing"));
        resolve({ status: "failed" });
      }
    });
    for (const message of messages) {
      port.postMessage(message);
    }
  });
}

// What the page in a frame says about itself: its selection, line breaks kept (a context menu's
// selectionText loses them), and whether it is a PDF. Nothing for pages no script may enter.
async function pageFacts(tabId, frameId = 0) {
  const facts = () => ({ selection: String(getSelection()), contentType: document.contentType });
  try {
    if (api.scripting) {
      const [result] = await api.scripting.executeScript({ target: { tabId, frameIds: [frameId] }, func: facts });
      return result?.result ?? {};
    }
    const [result] = await api.tabs.executeScript(tabId, { frameId, code: `(${facts})()` });
    return result ?? {};
  } catch {
    return {};
  }
}

async function shareSelection(text, pageUrl) {
  const { linkUnderSelection = true } = await api.storage.local.get("linkUnderSelection");
  // One text per import: a quote keeps its source under it unless the user turned that off.
  const composed = linkUnderSelection && pageUrl ? `${text}\n\n${pageUrl}` : text;
  return sendToHost([{ type: "share", text: composed }]);
}

function shareLink(link, title) {
  return sendToHost([{ type: "share", link, ...(title ? { title } : {}) }]);
}

// Reads at most `limit` bytes of the response and drops the rest unread.
async function readAtMost(response, limit) {
  const reader = response.body.getReader();
  const chunks = [];
  let length = 0;
  while (length < limit) {
    const { done, value } = await reader.read();
    if (done) {
      break;
    }
    chunks.push(value);
    length += value.length;
  }
  reader.cancel().catch(() => {});
  const bytes = new Uint8Array(Math.min(length, limit));
  let at = 0;
  for (const chunk of chunks) {
    const part = chunk.subarray(0, bytes.length - at);
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

function base64(bytes) {
  let binary = "";
  for (let at = 0; at < bytes.length; at += 0x8000) {
    binary += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
  }
  return btoa(binary);
}

// Fetched with the browser's own session (its cookies), so a PDF behind a login comes as the
// user sees it.
async function sharePdf(url) {
  let bytes;
  try {
    const response = await fetch(url, { credentials: "include" });
    if (!response.ok) {
      throw new Error(String(response.status));
    }
    bytes = await readAtMost(response, largestPdf);
  } catch {
    notify(api.i18n.getMessage("pdfNotDownloaded"));
    return { status: "failed" };
  }
  const messages = [];
  for (let at = 0; at < bytes.length; at += pdfPartSize) {
    messages.push({ type: "pdf-part", base64: base64(bytes.subarray(at, at + pdfPartSize)) });
  }
  messages.push({ type: "share", pdfName: pdfName(url) });
  return sendToHost(messages);
}

// The toolbar button and the shortcut: the selection if there is one, else the page (its PDF, or
// its link with its title).
async function sharePage(tab, frameId = 0) {
  const facts = await pageFacts(tab.id, frameId);
  if (facts.selection?.trim()) {
    return shareSelection(facts.selection, tab.url);
  }
  if (facts.contentType === "application/pdf" || isPdfLink(tab.url)) {
    return sharePdf(tab.url);
  }
  return shareLink(tab.url, tab.title);
}

// The link under the pointer wins over a selection elsewhere on the page.
async function shareFromMenu(info, tab) {
  if (info.linkUrl) {
    return isPdfLink(info.linkUrl) ? sharePdf(info.linkUrl) : shareLink(info.linkUrl, info.linkText);
  }
  if (info.selectionText) {
    const facts = await pageFacts(tab.id, info.frameId ?? 0);
    return shareSelection(facts.selection?.trim() ? facts.selection : info.selectionText, info.pageUrl ?? tab.url);
  }
  return sharePage(tab, info.frameId ?? 0);
}

function createMenu() {
  api.contextMenus.removeAll(() => {
    api.contextMenus.create({
      id: "add-to-brenvo",
      title: api.i18n.getMessage("addToBrenvo"),
      contexts: ["selection", "link", "page", "frame"],
    });
  });
}

api.runtime.onInstalled.addListener(createMenu);
api.contextMenus.onClicked.addListener((info, tab) => shareFromMenu(info, tab));
api.action?.onClicked.addListener((tab) => sharePage(tab));
api.browserAction?.onClicked.addListener((tab) => sharePage(tab));
api.commands.onCommand.addListener(async (command, tab) => {
  if (command === "share-page") {
    sharePage(tab ?? (await api.tabs.query({ active: true, currentWindow: true }))[0]);
  }
});
// The extension's own pages may ask for a menu's action on a tab; the browser test does so, as no
// driver can open a context menu. Web pages cannot reach this listener.
api.runtime.onMessage.addListener((message, sender) => {
  if (sender.id !== api.runtime.id || !message?.menu) {
    return undefined;
  }
  return api.tabs.get(message.tabId).then((tab) => shareFromMenu(message.menu, tab));
});
