"""Serving the browser version on 127.0.0.1 and driving a headless Chromium at it
(through chromedriver and Selenium, from Debian's packages). Shared by the browser
test and the measuring script beside it."""

import functools
import http.server
import shutil
import tempfile
import threading
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".data": "application/octet-stream"}

    def log_message(self, *args):
        pass


def serve(site):
    """The site on 127.0.0.1 at a free port, in a thread; returns (server, base URL)."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, "http://127.0.0.1:%d/" % server.server_address[1]


class Browser:
    """A headless Chromium with a fresh profile, closed (and its profile removed) on exit."""

    def __init__(self, width=1000, height=1200):
        self.profile = tempfile.mkdtemp(prefix="pondrith2-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for arg in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                    "--no-first-run", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync",
                    "--disable-dev-shm-usage", "--user-data-dir=" + self.profile,
                    "--window-size=%d,%d" % (width, height)):
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except WebDriverException as error:
            shutil.rmtree(self.profile, ignore_errors=True)
            reason = " ".join(str(error).split("Stacktrace:")[0].split())
            raise SystemExit("browser: headless Chromium did not start (%s through %s): %s\n"
                             "(PONDRITH_NO_WEB=1 leaves the browser version out of ./check)"
                             % (CHROMIUM, CHROMEDRIVER, reason))
        self.driver.set_script_timeout(30)
        self.messages = []

    def console(self):
        """Every console message since the browser started. Chromium hands each one
        over only once, so they are gathered here: every reader sees them all."""
        self.messages.extend(self.driver.get_log("browser"))
        return self.messages

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)

    def game(self):
        """The page's record of what the game printed and when (see index.html)."""
        return self.driver.execute_script("return window.game || null;")

    def wait_for(self, what, condition, seconds):
        """Polls condition() until it returns something true, within a deadline."""
        deadline = time.monotonic() + seconds
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError("waited %.0f s for %s" % (seconds, what))
            time.sleep(0.05)


def wait_for_first_line(browser, seconds=30):
    return browser.wait_for(
        "the first velocity line",
        lambda: (lambda g: g if g and (g["lines"] > 0 or g["errors"]) else None)(browser.game()),
        seconds)


def frame_rate(browser, seconds=3.0):
    """Velocity lines (one a frame) per second over a few seconds of play."""
    first = browser.game()["lines"]
    start = time.monotonic()
    time.sleep(seconds)
    last = browser.game()["lines"]
    return (last - first) / (time.monotonic() - start)
