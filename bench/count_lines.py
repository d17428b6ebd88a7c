"""Count the game's per-frame lines on standard input as they arrive; print how
many came and the seconds between the first and the last, so start-up is left out."""
import os
import sys
import time

lines = 0
first = last = None
fd = sys.stdin.fileno()
while True:
    chunk = os.read(fd, 1 << 16)
    if not chunk:
        break
    now = time.monotonic()
    if first is None:
        first = now
        lines -= 1  # frames are counted from the first line on
    last = now
    lines += chunk.count(b"\n")
seconds = (last - first) if first is not None else 0.0
print(f"frames {max(lines, 0)} seconds {seconds:.6f}")
