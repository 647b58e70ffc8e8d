#!/usr/bin/env python3
"""The browser build's page, played in headless Chromium: it is served from 127.0.0.1,
shows the intro and then the main menu, a tap on a menu icon starts that minigame,
the picture is not blank, and a preference saved before a reload is still there after.

    tests/web/page_test.py BUILD_DIR [--shots DIR]

BUILD_DIR holds index.html and toycomputer.{js,wasm,data} (build/web/app). Exits 0
when every check passed; prints one line per check and a closing count."""

import argparse
import functools
import http.server
import os
import struct
import sys
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402

WIDTH, HEIGHT = 1280, 720
ICON = "icon-Mg-PetBathroom"
MINIGAME_SCENE = "MgPetBathroom"
PREFS = "/data/prefs.json"


def serve(folder):
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    handler.log_message = lambda *args: None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def png_colours(path, step=16):
    """The distinct colours of a sample of the PNG's pixels (8-bit RGB or RGBA)."""
    data = open(path, "rb").read()
    pos, chunks, width, height, channels = 8, [], 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            channels = {2: 3, 6: 4}[colour]
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return {rows[y][x * channels:x * channels + 3] for y in range(0, height, step) for x in range(0, width, step)}


class Checks:
    def __init__(self):
        self.passed = self.failed = 0

    def check(self, ok, what, detail=""):
        print(("ok     " if ok else "FAILED ") + what + (f": {detail}" if detail and not ok else ""))
        if ok:
            self.passed += 1
        else:
            self.failed += 1
        return ok


def open_page(browser, url):
    browser.call("Page.enable")
    browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                 deviceScaleFactor=1, mobile=False)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.call("Page.navigate", url=url)
    browser.wait_for("window.toy && window.toy.firstFrameMs !== null", 60, "the first frame")


def scene(browser):
    return browser.evaluate("window.toy.scene")


def log_text(browser):
    return "\n".join(browser.evaluate("window.toy.log") or [])


def icon_point(browser):
    """The icon's centre in page pixels (the game's screen has its origin at the bottom left)."""
    found = browser.evaluate(f"Module.toyLocate && Module.toyLocate({ICON!r})")
    if not found:
        return None
    x, y, width, height = found
    return x * WIDTH / width, HEIGHT - y * HEIGHT / height


def settled_icon_point(browser, timeout=30):
    """The icon's place once the menu has stopped moving it: the icons pop in, and on
    the first visit the grid shows how it scrolls, then notes that it did."""
    browser.wait_for(f"FS.analyzePath({PREFS!r}).exists && "
                     f"'ScrolledMenu' in JSON.parse(FS.readFile({PREFS!r}, {{encoding: 'utf8'}}))",
                     timeout, "the menu's first scroll")
    deadline, last = time.time() + timeout, None
    while time.time() < deadline:
        point = icon_point(browser)
        if point is not None and point == last:
            return point
        last = point
        time.sleep(1)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--shots", help="also keep a screenshot of each stage here")
    args = parser.parse_args()
    shots = args.shots or os.path.join(args.build, "page-test")
    os.makedirs(shots, exist_ok=True)

    server = serve(args.build)
    url = f"http://127.0.0.1:{server.server_port}/index.html"
    checks = Checks()
    try:
        with devtools.Browser(WIDTH, HEIGHT) as browser:
            open_page(browser, url)
            first_frame = browser.evaluate("window.toy.firstFrameMs")
            print(f"first frame after {first_frame:.0f} ms")
            checks.check(scene(browser) == "Intro" or scene(browser) == "MainMenu", "the game starts at the intro",
                         scene(browser))
            browser.screenshot(os.path.join(shots, "1-intro.png"))

            menu = browser.wait_for("window.toy.scene === 'MainMenu'", 30, "the main menu")
            checks.check(bool(menu), "the intro goes on to the main menu")
            point = settled_icon_point(browser)
            browser.screenshot(os.path.join(shots, "2-menu.png"))
            checks.check(point is not None, f"the menu shows {ICON}")

            browser.tap(*point)
            reached = browser.wait_for(f"window.toy.scene === {MINIGAME_SCENE!r}", 30, MINIGAME_SCENE)
            checks.check(bool(reached), f"a tap on {ICON} starts {MINIGAME_SCENE}", scene(browser))
            time.sleep(2)
            shot = browser.screenshot(os.path.join(shots, "3-minigame.png"))
            colours = png_colours(shot)
            checks.check(len(colours) > 8, "the minigame's picture is not blank", f"{len(colours)} colours")
            sound = browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : ''")
            checks.check(sound == "running", "sound plays after the first touch", sound)

            saved = browser.wait_for(f"FS.analyzePath({PREFS!r}).exists && "
                                     f"FS.readFile({PREFS!r}, {{encoding: 'utf8'}})", 10, "the preferences")
            checks.check("MenuYPos" in saved, "the tap saved the menu's place", saved)
            time.sleep(1)  # the browser's storage is written after the save
            browser.evaluate("window.beforeReload = true")
            browser.call("Page.reload", ignoreCache=True)
            browser.wait_for("!window.beforeReload && window.toy && window.toy.firstFrameMs !== null", 60,
                             "the first frame after the reload")
            kept = browser.evaluate(f"FS.analyzePath({PREFS!r}).exists ? "
                                    f"FS.readFile({PREFS!r}, {{encoding: 'utf8'}}) : ''")
            checks.check("MenuYPos" in kept, "the preference survives a reload", kept)
            errors = [line for line in browser.evaluate("window.toy.log") if line.startswith("[error]")]
            checks.check(not errors, "the page logged no error", "; ".join(errors))
    except Exception as error:  # a step that timed out or a browser that stopped
        checks.check(False, "the page test ran to the end", f"{type(error).__name__}: {error}")
    finally:
        server.shutdown()
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
