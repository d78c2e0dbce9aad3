// The frames that Chromium itself puts on the screen, as its trace records them (the screenshots DevTools shows in
// its film strip): each with the moment it was shown, from the navigation's start, and its pixels, so that a
// benchmark can tell when the screen first shows something. Every frame the compositor draws is recorded; the
// screencast instead hands frames over one at a time and may drop the last one. The pictures come as JPEG, read
// here by Debian's Python imaging library (python3-pil, which ./check installs).
import { spawnSync } from 'node:child_process';

const PYTHON = '/usr/bin/python3';

// Reads the expected picture (a PNG whose pixels are the page's own) and each frame (JPEG), all base64 in the JSON on
// standard input, and prints for each frame whether at every point (in the page's pixels) it is within the tolerance
// of the picture's colour there, in every channel, as a JSON list.
const PROBE = `
import base64, io, json, sys
from PIL import Image
request = json.load(sys.stdin)
def picture(text):
    return Image.open(io.BytesIO(base64.b64decode(text))).convert("RGB")
page_width, page_height = request["page"]
expected = picture(request["expected"]).crop((0, 0, page_width, page_height))
answers = []
for frame in request["frames"]:
    image = picture(frame)
    width, height = image.size
    # The browser's frames may come smaller than the page: the picture is brought to the same size to compare.
    like = expected.resize((width, height), Image.BILINEAR)
    at = [(min(width - 1, x * width // page_width), min(height - 1, y * height // page_height))
          for x, y in request["points"]]
    answers.append(all(abs(a - b) <= request["tolerance"]
                       for point in at for a, b in zip(image.getpixel(point), like.getpixel(point))))
json.dump(answers, sys.stdout)
`;

// Starts recording the page's frames; stop() ends it and gives the navigation's start and the frames shown after
// it, each as { ms, jpeg }: milliseconds from that start, and the picture in base64.
export async function recordFrames(browser, page) {
    await browser.startTracing(page, {
        screenshots: true, categories: ['disabled-by-default-devtools.screenshot', 'blink.user_timing'],
    });
    return {
        async stop() {
            const events = JSON.parse((await browser.stopTracing()).toString()).traceEvents;
            const start = events.find((event) => event.name === 'navigationStart'
                && (event.args?.data?.documentLoaderURL ?? '').startsWith('file:'));
            if (!start) {
                throw new Error('the trace holds no start of a navigation to a file');
            }
            const frames = events.filter((event) => event.name === 'Screenshot' && event.ts >= start.ts)
                .sort((a, b) => a.ts - b.ts)
                .map((event) => ({ ms: (event.ts - start.ts) / 1000, jpeg: event.args.snapshot }));
            return frames;
        },
    };
}

// The first frame whose pixels at the given points (whole pixels of the page, of the given size) show the expected
// picture (a PNG in base64, whose pixels are the page's own), within the tolerance a JPEG leaves; its moment in
// milliseconds, or null.
export function firstFrameShowing(frames, pageSize, points, expectedPng, tolerance) {
    if (frames.length === 0) {
        return null;
    }
    const read = spawnSync(PYTHON, ['-c', PROBE], {
        input: JSON.stringify({
            expected: expectedPng, page: [pageSize.width, pageSize.height], tolerance,
            points: points.map(({ x, y }) => [x, y]), frames: frames.map((frame) => frame.jpeg),
        }),
        encoding: 'utf8', maxBuffer: 1 << 24,
    });
    if (read.status !== 0) {
        throw new Error(`reading the frames failed: ${read.stderr}`);
    }
    const shown = JSON.parse(read.stdout).indexOf(true);
    return shown < 0 ? null : frames[shown].ms;
}
