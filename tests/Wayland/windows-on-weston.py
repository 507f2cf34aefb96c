#!/usr/bin/python3
"""Opens the share panel and the widgets' window on a headless weston with Qt's Wayland platform,
and checks each as the compositor shows it: the window maps, its pixels are drawn (the widgets
exactly as `brenvo-widgets render` draws them), nothing is written to standard error, and ending
it (SIGTERM: headless weston has no seat to press a key or close a window with) takes the window
away, the panel having stored nothing.

Usage: windows-on-weston.py BIN_DIR. Exits 77 (skipped) when weston or Qt's Wayland platform is
not installed."""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

try:
    from PIL import Image, ImageChops
except ImportError:
    Image = None

SKIP = 77
SCREEN = (800, 600)
BACKGROUND = (0, 0, 0)  # weston.ini below paints the desktop black and hides the panel
TIMEOUT = 15
started = []  # the programs under test, ended if a check fails while they run


def start(arguments, environment):
    program = subprocess.Popen(arguments, env=environment, text=True, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    started.append(program)
    return program


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def find(image, template, inset):
    """Where the template's pixels, less `inset` pixels at each edge, appear in the image."""
    part = template.crop((inset, inset, template.width - inset, template.height - inset))
    pixels, part_pixels = image.tobytes(), part.tobytes()
    rows = [pixels[y * image.width * 3:(y + 1) * image.width * 3] for y in range(image.height)]
    part_rows = [part_pixels[y * part.width * 3:(y + 1) * part.width * 3] for y in range(part.height)]
    for y in range(image.height - part.height + 1):
        x = rows[y].find(part_rows[0])
        while x >= 0:
            if x % 3 == 0 and all(rows[y + i][x:x + len(part_rows[i])] == part_rows[i] for i in range(1, part.height)):
                return x // 3 - inset, y - inset
            x = rows[y].find(part_rows[0], x + 1)
    return None


def drawn_box(image):
    """The bounding box (left, top, right, bottom) of what is not desktop background, or None."""
    return ImageChops.difference(image, Image.new("RGB", image.size, BACKGROUND)).getbbox()


class Weston:
    def __init__(self, work):
        self.work = work
        runtime = work / "runtime"
        runtime.mkdir(mode=0o700)
        config = work / "weston.ini"
        config.write_text("[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\npanel-position=none\n")
        self.environment = dict(os.environ, XDG_RUNTIME_DIR=str(runtime), WAYLAND_DISPLAY="brenvo-test",
                                QT_QPA_PLATFORM="wayland")
        for name in ("DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORMTHEME", "DBUS_SESSION_BUS_ADDRESS"):
            self.environment.pop(name, None)
        # --debug lets weston-screenshooter take pictures; pixman draws without a GPU.
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--width={SCREEN[0]}",
             f"--height={SCREEN[1]}", "--socket=brenvo-test", "--debug", f"--config={config}",
             f"--log={work / 'weston.log'}"],
            env=self.environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.screenshots = 0
        deadline = time.monotonic() + TIMEOUT
        while not (runtime / "brenvo-test").exists() or self.screenshot() is None:
            if self.process.poll() is not None or time.monotonic() > deadline:
                fail(f"weston did not start: {(work / 'weston.log').read_text()}")
            time.sleep(0.1)
        if drawn_box(self.screenshot()) is not None:
            fail("the empty desktop is not plain black")

    def screenshot(self):
        """The compositor's output now, or None when it cannot be taken yet."""
        folder = self.work / f"shot-{self.screenshots}"
        self.screenshots += 1
        folder.mkdir()
        result = subprocess.run(["weston-screenshooter"], cwd=folder, env=self.environment,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        pictures = list(folder.glob("*.png"))
        return Image.open(pictures[0]).convert("RGB") if result.returncode == 0 and pictures else None

    def wait_for(self, condition, what):
        """The first screenshot for which condition() gives a result, and that result."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            image = self.screenshot()
            if image is not None and (result := condition(image)):
                return image, result
            time.sleep(0.2)
        fail(f"{what} within {TIMEOUT} seconds")

    def stop(self):
        self.process.terminate()
        self.process.wait()


def end_cleanly(weston, program, name):
    """Ends a program with SIGTERM and checks that its window goes and that it said nothing."""
    program.send_signal(signal.SIGTERM)
    try:
        _, errors = program.communicate(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        program.kill()
        fail(f"{name} did not end on SIGTERM")
    if program.returncode != -signal.SIGTERM:
        fail(f"{name} ended with status {program.returncode} instead of by SIGTERM")
    if errors.strip():
        fail(f"{name} wrote to standard error:\n{errors}")
    weston.wait_for(lambda image: drawn_box(image) is None, f"the window of {name} did not go away")


def check_widgets_window(weston, bin_dir, work):
    environment = dict(weston.environment, XDG_DATA_HOME=str(work / "widgets-data"))
    # A snapshot a minute old, so that both widgets draw their figures and the garden its cells.
    updated_at = time.time() - 978307200 - 60
    record = ('{"schemaVersion":1,"dueCount":12,"streak":6,"heatCounts":[0,3,8,1,5,2,9,4,0,7],'
              f'"updatedAt":{updated_at}}}')
    subprocess.run([bin_dir / "brenvo-defaults", "write", "group.com.orvantel.app", "widget.snapshot",
                    "-data-file", "-"], input=record, text=True, env=environment, check=True)
    subprocess.run([bin_dir / "brenvo-widgets", "render", "-o", work / "render"], env=environment, check=True,
                   stdout=subprocess.DEVNULL)
    widgets = {kind: Image.open(work / "render" / f"{kind}.png").convert("RGB")
               for kind in ("BrenvoGarden", "BrenvoStreak")}

    show = start([bin_dir / "brenvo-widgets", "show"], environment)
    # The widgets' corners are rounded and shadowed on the window's wallpaper; inside, every pixel
    # is the widget's own.
    def widgets_drawn(image):
        places = [find(image, widget, 16) for widget in widgets.values()]
        return places if all(places) else None

    _, places = weston.wait_for(widgets_drawn, "brenvo-widgets show did not draw both widgets as render draws them")
    print(f"brenvo-widgets show: the garden at {places[0]}, the streak widget at {places[1]}")
    end_cleanly(weston, show, "brenvo-widgets show")


def check_share_panel(weston, bin_dir, work):
    data_home = work / "share-data"
    environment = dict(weston.environment, XDG_DATA_HOME=str(data_home))
    pdf = work / "notes.pdf"
    subprocess.run([bin_dir / "brenvo-sample-pdf", pdf], env=environment, check=True, stdout=subprocess.DEVNULL)
    panel = start([bin_dir / "brenvo-share", "--text", "Krebs cycle: 8 steps", pdf], environment)

    def panel_drawn(image):
        box = drawn_box(image)
        if box is None or box[2] - box[0] < 300 or box[3] - box[1] < 150:
            return None
        # The panel's texts, icons and buttons, not one flat surface.
        colours = image.crop(box).getcolors(maxcolors=1 << 20)
        return box if len(colours) >= 16 else None

    _, box = weston.wait_for(panel_drawn, "the share panel did not show")
    print(f"brenvo-share: the panel drawn at {box}")
    end_cleanly(weston, panel, "the share panel")
    # Ended without Add, the panel stored nothing.
    inbox = data_home / "group-containers/group.com.orvantel.app"
    if list(inbox.glob("SharedDocuments/*")):
        fail(f"the share panel stored a PDF: {list(inbox.glob('SharedDocuments/*'))}")
    pending = subprocess.run([bin_dir / "brenvo-defaults", "read", "group.com.orvantel.app", "share.pending"],
                             env=environment, capture_output=True, text=True)
    if pending.returncode == 0:
        fail(f"the share panel stored the text: {pending.stdout}")


def main():
    bin_dir = Path(sys.argv[1])
    qt_plugins = subprocess.run([shutil.which("qtpaths6") or "true", "--plugin-dir"], capture_output=True,
                                text=True).stdout.strip()
    if not shutil.which("weston") or not shutil.which("weston-screenshooter") or not list(
            Path(qt_plugins, "platforms").glob("libqwayland*.so")) or Image is None:
        print("weston, Qt's Wayland platform or Pillow is not installed (scripts/install-deps.sh installs them)")
        sys.exit(SKIP)
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        weston = Weston(work)
        try:
            check_widgets_window(weston, bin_dir, work)
            check_share_panel(weston, bin_dir, work)
        finally:
            for program in started:
                if program.poll() is None:
                    program.kill()
                    program.wait()
            weston.stop()
    print("both windows mapped, drew and ended on weston")


if __name__ == "__main__":
    main()
