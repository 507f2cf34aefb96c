// The extension's one setting: whether a shared selection gets the page's link under it.
"use strict";

const api = globalThis.browser ?? globalThis.chrome;

document.documentElement.lang = api.i18n.getUILanguage();
document.documentElement.dir = api.i18n.getMessage("@@bidi_dir");
for (const element of document.querySelectorAll("[data-message]")) {
  element.textContent = api.i18n.getMessage(element.dataset.message);
}

const box = document.getElementById("linkUnderSelection");
api.storage.local.get("linkUnderSelection").then(({ linkUnderSelection = true }) => {
  box.checked = linkUnderSelection;
});
box.addEventListener("change", () => api.storage.local.set({ linkUnderSelection: box.checked }));
