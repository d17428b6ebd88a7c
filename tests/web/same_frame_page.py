"""The page's half of tests/web/frame-test: the program tests/web/same_frame.cpp, built
for the browser, run by the site's own page (tools/web/index.html, its table of files
naming the program's) in a headless Chromium; once the program says it has presented
its last frame, and two of the browser's frames later (a paint has come), the canvas
as the page shows it must be the frame the same program drew natively, pixel for
pixel, and so must the screen where the canvas is; that frame must hold flies,
bullets and the HUD.

usage: same_frame_page.py NATIVE.ppm NATIVE.log WEB_BUILD_DIR OUT_DIR"""

import base64
import io
import json
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_kit  # noqa: E402
from PIL import Image  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

results = browser_kit.Results("frame-test")
check = results.check
PROGRAM = "pondrith2_same_frame"
HERE = os.path.dirname(os.path.abspath(__file__))

# Once the program has stopped: the native frame fetched from the server, then two of the
# browser's frames (the paint the last present asked for has then come), then the canvas
# as the page shows it against that frame, pixel for pixel.
SHOWN_AGAINST_NATIVE = """
var done = arguments[arguments.length - 1];
fetch('native.ppm').then(function (r) { return r.arrayBuffer(); }).then(function (buffer) {
  var bytes = new Uint8Array(buffer), at = 0, fields = [];
  while (fields.length < 4) {  // P6, width, height, 255, each ended by one white space
    var end = at;
    while (bytes[end] > 32) end++;
    fields.push(String.fromCharCode.apply(null, bytes.subarray(at, end)));
    at = end + 1;
  }
  var w = Number(fields[1]), h = Number(fields[2]);
  requestAnimationFrame(function () { requestAnimationFrame(function () {
    // Copied as a paint shows it, whatever kind of context the page draws the canvas with.
    var canvas = Module.canvas, copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    var context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    var shown = context.getImageData(0, 0, canvas.width, canvas.height).data;
    var differ = 0, first = null;
    for (var y = 0; y < h; y++) {
      for (var x = 0; x < w; x++) {
        var i = (y * canvas.width + x) * 4, j = at + (y * w + x) * 3;
        if (x >= canvas.width || y >= canvas.height || shown[i] !== bytes[j] ||
            shown[i + 1] !== bytes[j + 1] || shown[i + 2] !== bytes[j + 2] || shown[i + 3] !== 255) {
          if (first === null) first = {x: x, y: y, page: Array.from(shown.subarray(i, i + 4)),
                                       native: Array.from(bytes.subarray(j, j + 3))};
          differ++;
        }
      }
    }
    done({native: [w, h], canvas: [canvas.width, canvas.height], differ: differ, first: first,
          png: differ ? copy.toDataURL('image/png') : null});
  }); });
}, function (error) { done({error: 'native.ppm: ' + error}); });
"""


def opaque_colours(name):
    picture = Image.open(os.path.join(browser_kit.ASSETS, name)).convert("RGBA")
    return {p[:3] for p in picture.getdata() if p[3] == 255}


def what_the_frame_holds(frame):
    """Pixels of the fly's and the bullet's pictures (in colours the pond has not), of the
    HUD's two bars, and of its white writing on the strip at the top."""
    pond = set(Image.open(os.path.join(browser_kit.ASSETS, "back.png")).convert("RGB").getdata())
    fly, bullet = opaque_colours("fly1.png") - pond, opaque_colours("bullet.png") - pond
    field = list(frame.crop((0, 80, 1000, 960)).getdata())
    top = list(frame.crop((0, 0, 1000, 70)).getdata())
    return {"fly": sum(p in fly for p in field), "bullet": sum(p in bullet for p in field),
            "health bar": sum(p == (255, 50, 50) for p in top),
            "pool bar": sum(p == (50, 255, 50) for p in top),
            "writing": sum(p == (255, 255, 255) for p in top)}


def differences(picture, frame):
    """How many pixels of picture are not frame's, and the first of them (x, y, picture's
    RGB, frame's RGB)."""
    if picture.size != frame.size:
        return -1, None
    count, first = 0, None
    for i, (a, b) in enumerate(zip(picture.getdata(), frame.getdata())):
        if a != b:
            count += 1
            first = first or (i % frame.size[0], i // frame.size[0], a, b)
    return count, first


def make_site(build, native, site):
    """The site's page with the program's files in its table of the game's files."""
    os.makedirs(site)
    files = {}
    for kind in ("js", "wasm", "data"):
        name = "%s.%s" % (PROGRAM, kind)
        shutil.copy(os.path.join(build, name), site)
        files[kind] = "{ name: '%s', size: %d }" % (name, os.path.getsize(os.path.join(site, name)))
    with open(os.path.join(HERE, "..", "..", "tools", "web", "index.html")) as f:
        page = f.read()
    if "@FILES@" not in page:
        raise SystemExit("frame-test: tools/web/index.html has no @FILES@ to fill in")
    page = page.replace("@FILES@", "{ js: %s, wasm: %s, data: %s }" % (files["js"], files["wasm"], files["data"]))
    with open(os.path.join(site, "index.html"), "w") as f:
        f.write(page.replace("@BUILD@", "same-frame"))
    shutil.copy(native, os.path.join(site, "native.ppm"))


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    native, log, build, out = sys.argv[1:]
    with open(log) as f:
        natively = [line.strip() for line in f if line.startswith("same-frame:")][-1:]
    site = os.path.join(out, "site")
    shutil.rmtree(site, ignore_errors=True)
    make_site(build, native, site)

    frame = Image.open(native).convert("RGB")
    holds = what_the_frame_holds(frame)
    check("the native frame is the field's size", frame.size == (browser_kit.FIELD, browser_kit.FIELD),
          str(frame.size))
    check("the native frame holds flies, bullets and the HUD",
          holds["fly"] >= 100 and holds["bullet"] >= 100 and holds["health bar"] >= 100
          and holds["pool bar"] >= 1000 and holds["writing"] >= 500, json.dumps(holds))

    server, url = browser_kit.serve(site)
    try:
        with browser_kit.Browser() as browser:
            driver = browser.driver
            # The canvas on the screen at its own size, one CSS pixel a screen pixel.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": browser_kit.FIELD, "height": browser_kit.FIELD + 100, "deviceScaleFactor": 1,
                "mobile": False})
            driver.get(url)
            said = browser.wait_for("the program's last line", lambda: (lambda g: g if g and (
                g["lastLine"].startswith("same-frame:") or g["errors"]) else None)(browser.game()), 120)
            game = browser.game()
            check("the page ran the program to its last frame with no error", not game["errors"] and
                  re.match(r"same-frame: frame \d+ presented", game["lastLine"]),
                  "%r; %s" % (game["lastLine"], "; ".join(game["errors"])))
            counts = re.search(r"(\d+) flies, (\d+) bullets", said["lastLine"])
            check("the page's last frame has the native one's flies and bullets in it, and its score",
                  [said["lastLine"]] == natively and counts and int(counts.group(1)) >= 3
                  and int(counts.group(2)) >= 10, "page %r, natively %r" % (said["lastLine"], natively))
            check("the page draws with SDL's software renderer, as in headless Chromium it picks",
                  game["renderDriver"] == "software", repr(game["renderDriver"]))
            shown = driver.execute_async_script(SHOWN_AGAINST_NATIVE)
            if shown.get("png"):
                with open(os.path.join(out, "page.png"), "wb") as f:
                    f.write(base64.b64decode(shown["png"].split(",", 1)[1]))
            check("the paint after the last present shows the native frame, pixel for pixel",
                  not shown.get("error") and shown["differ"] == 0 and shown["canvas"] == shown["native"],
                  shown.get("error") or "%d pixels differ (canvas %s, native %s)%s"
                  % (shown["differ"], shown["canvas"], shown["native"], "" if not shown["first"] else
                     "; the first at x, y with the page's RGBA and the native RGB: %s; the page's picture"
                     " is %s" % (json.dumps(shown["first"]), os.path.join(out, "page.png"))))
            # And as the browser puts it on the screen: a screenshot is a paint of its own.
            screen = Image.open(io.BytesIO(driver.find_element(By.ID, "canvas").screenshot_as_png)).convert("RGB")
            count, first = differences(screen, frame)
            if count:
                screen.save(os.path.join(out, "screen.png"))
            check("the screen shows the native frame where the canvas is, pixel for pixel", count == 0,
                  "%d pixels differ (the screen's %s, native %s)%s" % (
                      count, screen.size, frame.size, "" if not first else
                      "; the first at x, y with the screen's RGB and the native RGB: %s; the screen's"
                      " picture is %s" % (json.dumps(first), os.path.join(out, "screen.png"))))
    finally:
        server.shutdown()
        server.server_close()
    results.finish()


if __name__ == "__main__":
    main()
