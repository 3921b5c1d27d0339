"""A screenshot of the client area against its reference: the pixels of the river, the lines, the
icons' opaque parts and the frames exactly, the ground (also through a mask) within a tolerance
for the front end's JPEG decoder, the log's box not at all. Keeps the worst difference seen and
the time spent, and leaves the pictures of a mismatch in a folder for a person to look at."""
import io
import os
import re
import tempfile
import time

from PIL import Image, ImageChops

from frames.reference import EXACT, GROUND, Composer, look_after, look_while_held  # noqa: F401


class FrameCheck:
    def __init__(self, assets, scale=1, rounding="pixels", tolerance=0, name="frames"):
        self.composer = Composer(assets, scale, rounding)
        self.scale, self.tolerance, self.name = scale, tolerance, name
        self.zones = {}
        self.worst_exact = self.worst_ground = 0
        self.frames = self.failures = 0
        self.seconds = 0.0
        self.failed_dir = None

    def zones_of(self, look):
        """The reference's picture and its exact and ground zones as L masks (255 inside)."""
        if look not in self.zones:
            picture, kinds = self.composer.frame(look)
            self.zones[look] = (picture, kinds.point(lambda k: 255 if k == EXACT else 0),
                                kinds.point(lambda k: 255 if k == GROUND else 0))
        return self.zones[look]

    def compare(self, shot, look):
        """(worst exact difference, worst ground difference, what differs or None) of a screenshot,
        a PIL image or its file's bytes."""
        if isinstance(shot, (bytes, bytearray)):
            shot = Image.open(io.BytesIO(shot))
        shot = shot.convert("RGB")
        picture, exact_zone, ground_zone = self.zones_of(look)
        if shot.size != picture.size:
            return 255, 255, (f"the client area is {shot.size[0]} x {shot.size[1]}, not "
                              f"{picture.size[0]} x {picture.size[1]}"), None
        bands = ImageChops.difference(shot, picture).split()
        difference = ImageChops.lighter(ImageChops.lighter(bands[0], bands[1]), bands[2])
        exact = ImageChops.multiply(difference, exact_zone)
        ground = ImageChops.multiply(difference, ground_zone)
        worst_exact, worst_ground = exact.getextrema()[1], ground.getextrema()[1]
        if worst_exact == 0 and worst_ground <= self.tolerance:
            return worst_exact, worst_ground, None, None
        bad = ImageChops.lighter(exact.point(lambda v: 255 if v else 0),
                                 ground.point(lambda v: 255 if v > self.tolerance else 0))
        left, top, right, bottom = bad.getbbox()
        x, y = next((x, y) for y in range(top, bottom) for x in range(left, right) if bad.getpixel((x, y)))
        kind = "exact" if exact_zone.getpixel((x, y)) else f"ground, tolerance {self.tolerance}"
        return worst_exact, worst_ground, (
            f"{bad.histogram()[255]} pixels differ in {left},{top} to {right - 1},{bottom - 1}; the first, {x},{y} "
            f"({kind}), is {shot.getpixel((x, y))}, the reference's {picture.getpixel((x, y))}"), shot

    def check(self, grab, look, where, seconds=5.0):
        """Grabs until the window matches the reference or the time is up (once, after a frame that
        did not match); returns the failure or None."""
        started = time.monotonic()
        deadline = started + (seconds if self.failures == 0 else 0)
        while True:
            result = self.compare(grab(), look)
            if result[2] is None or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        self.seconds += time.monotonic() - started
        return self.verdict(result, look, where)

    def verdict(self, result, look, where):
        """Counts a frame's last comparison; the failure with where its pictures are kept, or None."""
        worst_exact, worst_ground, message, shot = result
        self.frames += 1
        self.worst_exact = max(self.worst_exact, worst_exact)
        self.worst_ground = max(self.worst_ground, worst_ground)
        if message is None:
            return None
        self.failures += 1
        if shot is not None:
            message += "; pictures in " + self.keep(where, shot, look)
        return f"{where}: the frame at scale {self.scale:g} differs from its reference: {message}"

    def keep(self, where, shot, look):
        """Saves the screenshot, the reference and their difference, magnified, for a person to see."""
        if self.failed_dir is None:
            self.failed_dir = os.environ.get("DORVIKS_FRAMES_DIR") or tempfile.mkdtemp(prefix="dorviks-frames-")
            os.makedirs(self.failed_dir, exist_ok=True)
        stem = os.path.join(self.failed_dir, re.sub(r"[^\w.-]+", "_", f"{self.name}-x{self.scale:g}-{where}"))
        picture = self.composer.frame(look)[0]
        shot.save(stem + "-seen.png")
        picture.save(stem + "-reference.png")
        ImageChops.difference(shot, picture).point(lambda v: min(255, 8 * v)).save(stem + "-difference.png")
        return stem + "-*.png"

    def summary(self):
        return (f"{self.name}: {self.frames} frames at scale {self.scale:g} compared with their references in "
                f"{self.seconds:.1f} s; worst difference {self.worst_exact} where exact, {self.worst_ground} "
                f"on the ground (tolerance {self.tolerance})")
