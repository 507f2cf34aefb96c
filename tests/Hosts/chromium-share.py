#!/usr/bin/python3
"""Shares from Chromium as a user does, through the extension and its native messaging host.

Starts Xvfb and Debian's chromium (driven by chromium-driver) with the unpacked extension and a
host manifest that names the build's host, serves a page from 127.0.0.1, then shares: the
selection by the extension's keyboard shortcut, a link and a PDF link by the context menu's own
action. Each time it presses Add in the panel that opens (Ctrl+Return, with xdotool) and checks the
pending list and SharedDocuments byte for byte. Exits 77 where chromium, chromium-driver,
python3-selenium, Xvfb or xdotool is missing.

Usage: chromium-share.py BUILD_DIR [SCREENSHOT_DIR]
"""
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
except ImportError:
    sys.exit(77)

for tool in ("chromium", "chromedriver", "Xvfb", "xdotool"):
    if not shutil.which(tool):
        print(f"skipped: {tool} is not installed")
        sys.exit(77)

build = os.path.abspath(sys.argv[1])
screenshots = sys.argv[2] if len(sys.argv) > 2 else None
host = os.path.join(build, "bin", "brenvo-share-browser-host")
defaults = os.path.join(build, "bin", "brenvo-defaults")
extension = os.path.join(build, "share", "brenvo", "browser", "chromium")
extension_id = "phinkhmfmkebhlcnjmcgjhdfihppmidm"

# A small PDF with bytes of every kind, served only to the browser's session.
PDF = (b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
       b"2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n"
       + bytes(range(256)) + b"\n%%EOF\n")
PAGE = b"""<!DOCTYPE html><html><head><meta charset="utf-8"><title>Photosynthesis</title></head>
<body><p id="quote">Light is absorbed by chlorophyll.<br>Water is split into oxygen.</p>
<p><a id="article" href="https://example.com/article?id=7">An article</a>
<a id="paper" href="/papers/photosynthesis.pdf">The paper</a></p></body></html>"""


class Site(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/":
            self.answer(200, "text/html; charset=utf-8", PAGE, ["session=granted; Path=/"])
        elif self.path == "/papers/photosynthesis.pdf" and "session=granted" in (self.headers["Cookie"] or ""):
            self.answer(200, "application/pdf", PDF)
        else:
            self.answer(403, "text/plain", b"forbidden")

    def answer(self, status, content_type, body, cookies=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for cookie in cookies:
            self.send_header("Set-Cookie", cookie)
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.split()


def wait_for(condition, what, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.2)
    raise SystemExit(f"FAIL: {what} did not happen within {seconds} s")


def pending():
    run = subprocess.run([defaults, "read", "group.com.orvantel.app", "share.pending"],
                         capture_output=True, text=True)
    return json.loads(run.stdout) if run.returncode == 0 else []


def shared_documents():
    folder = os.path.join(os.environ["XDG_DATA_HOME"], "group-containers", "group.com.orvantel.app",
                          "SharedDocuments")
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(folder) if not name.startswith("."))


def add_in_panel(name):
    """Waits for the panel, presses Add in it and waits until it has gone."""
    panel = wait_for(lambda: xdotool("search", "--onlyvisible", "--name", "Brenvo$"), "the panel")[0]
    time.sleep(0.5)  # the panel lays out the loaded draft
    if screenshots:
        subprocess.run(["import", "-window", "root", os.path.join(screenshots, f"{name}.png")])
    xdotool("windowfocus", "--sync", panel)
    xdotool("key", "--clearmodifiers", "ctrl+Return")
    wait_for(lambda: not xdotool("search", "--onlyvisible", "--name", "Brenvo$"), "Add")


def share_by_menu(driver, page_tab, menu):
    """Runs the context menu's action on the page's tab from the extension's own options page."""
    driver.switch_to.window(driver.window_handles[-1])
    driver.execute_async_script(
        """const [menu, done] = arguments;
           chrome.tabs.query({url: "http://127.0.0.1/*"}).then(([tab]) => {
               chrome.runtime.sendMessage({menu, tabId: tab.id}).catch(() => {});
               done();
           });""", menu)


def main():
    work = tempfile.mkdtemp(prefix="brenvo-chromium-")
    os.environ.update(XDG_DATA_HOME=os.path.join(work, "data"), HOME=os.path.join(work, "home"),
                      XDG_CONFIG_HOME=os.path.join(work, "config"), XDG_CACHE_HOME=os.path.join(work, "cache"))
    os.environ.setdefault("LANGUAGE", "en")
    os.environ.pop("WAYLAND_DISPLAY", None)
    os.environ.pop("QT_QPA_PLATFORM", None)
    os.environ.pop("DBUS_SESSION_BUS_ADDRESS", None)
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=[write_end])
    os.close(write_end)
    os.environ["DISPLAY"] = ":" + os.read(read_end, 16).decode().strip()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    page = f"http://127.0.0.1:{server.server_port}/"

    profile = os.path.join(work, "profile")
    os.makedirs(os.path.join(profile, "NativeMessagingHosts"))
    with open(os.path.join(profile, "NativeMessagingHosts", "com.orvantel.brenvo.share.json"), "w") as manifest:
        json.dump({"name": "com.orvantel.brenvo.share", "description": "Brenvo", "path": host, "type": "stdio",
                   "allowed_origins": [f"chrome-extension://{extension_id}/"]}, manifest)

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in (f"--load-extension={extension}", f"--user-data-dir={profile}", "--no-first-run",
                     "--disable-gpu", "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1000,700", "--window-position=0,0", "--lang=en-US"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("excludeSwitches", ["disable-extensions", "enable-automation"])
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(page)
        page_tab = driver.current_window_handle
        # The selection, shared by the keyboard shortcut in Chromium's window.
        driver.execute_script("""const range = document.createRange();
                                 range.selectNodeContents(document.getElementById("quote"));
                                 getSelection().removeAllRanges(); getSelection().addRange(range);""")
        browser = wait_for(lambda: xdotool("search", "--onlyvisible", "--class", "chromium"), "Chromium's window")
        xdotool("windowfocus", "--sync", browser[-1])
        xdotool("key", "--clearmodifiers", "alt+shift+k")
        add_in_panel("selection")
        quote = f"Light is absorbed by chlorophyll.\nWater is split into oxygen.\n\n{page}"
        wait_for(lambda: pending() == [quote], "the selection in the pending list")

        driver.switch_to.new_window("tab")
        driver.get(f"chrome-extension://{extension_id}/options.html")
        link = "https://example.com/article?id=7"
        share_by_menu(driver, page_tab, {"linkUrl": link, "pageUrl": page})
        add_in_panel("link")
        wait_for(lambda: pending() == [quote, link], "the link in the pending list")

        share_by_menu(driver, page_tab, {"linkUrl": page + "papers/photosynthesis.pdf", "pageUrl": page})
        add_in_panel("pdf")
        documents = wait_for(shared_documents, "the PDF in SharedDocuments")
        assert len(documents) == 1 and documents[0].endswith("-photosynthesis.pdf"), documents
        with open(documents[0], "rb") as stored:
            assert stored.read() == PDF, "the stored PDF differs from the one served"
        assert pending() == [quote, link], pending()
        print("shared a selection, a link and a PDF from Chromium")
    finally:
        driver.quit()
        server.shutdown()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


main()
