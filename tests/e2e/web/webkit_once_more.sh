#!/bin/sh
# Runs a WebKitGTK test again when it fails once. On a loaded machine WebKitGTK's software
# compositing now and then paints one row of a canvas black for good (seen in about one suite run
# in five with every engine's tests at once, never with WebKitGTK alone), and its offline worker
# once in some twenty runs leaves a page empty: faults of the engine, not of the page, which a
# fault of the page's would not pass the second time.
"$@" && exit 0
echo "== the WebKitGTK run above failed; once more" >&2
exec "$@"
