// The frames that Chromium itself puts on the screen, as its DevTools screencast hands them over: each with the
// moment the compositor swapped it in, and its pixels, so a benchmark can tell when the screen first shows something.
import { inflateSync } from 'node:zlib';

// Small frames: encoding them costs the browser little, and a few pixels tell what the screen shows.
const FRAME_WIDTH = 396;
const FRAME_HEIGHT = 283;

// Starts recording a page's frames; stop() ends it and gives them as { seconds, png }, seconds since the epoch.
export async function recordFrames(session) {
    const frames = [];
    session.on('Page.screencastFrame', ({ data, metadata, sessionId }) => {
        frames.push({ seconds: metadata.timestamp, png: Buffer.from(data, 'base64'),
            cssWidth: metadata.deviceWidth, cssHeight: metadata.deviceHeight });
        session.send('Page.screencastFrameAck', { sessionId }).catch(() => {});
    });
    await session.send('Page.startScreencast', {
        format: 'png', maxWidth: FRAME_WIDTH, maxHeight: FRAME_HEIGHT, everyNthFrame: 1,
    });
    return {
        async stop() {
            await session.send('Page.stopScreencast');
            return frames;
        },
    };
}

// A PNG's pixels as RGBA rows: the 8-bit, non-interlaced grey, RGB and RGBA images that Chromium's encoder writes.
export function decodePng(png) {
    const CHANNELS = { 0: 1, 2: 3, 4: 2, 6: 4 };
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    for (let at = 8; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('ascii', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            channels = CHANNELS[body[9]];
            if (body[8] !== 8 || body[12] !== 0 || !channels) {
                throw new Error('a PNG of a kind the screencast does not write');
            }
        } else if (type === 'IDAT') {
            data.push(body);
        }
        at += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(data));
    const stride = width * channels;
    const pixels = Buffer.alloc(width * height * 4);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? line[x - channels] : 0;
            const up = previous[x];
            const upLeft = x >= channels ? previous[x - channels] : 0;
            let add = 0;
            if (filter === 1) {
                add = left;
            } else if (filter === 2) {
                add = up;
            } else if (filter === 3) {
                add = (left + up) >> 1;
            } else if (filter === 4) {
                const guess = left + up - upLeft;
                const toLeft = Math.abs(guess - left);
                const toUp = Math.abs(guess - up);
                const toUpLeft = Math.abs(guess - upLeft);
                add = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
            }
            line[x] = (line[x] + add) & 0xff;
        }
        for (let x = 0; x < width; ++x) {
            const from = x * channels;
            const to = (y * width + x) * 4;
            const grey = channels <= 2;
            pixels[to] = line[from];
            pixels[to + 1] = grey ? line[from] : line[from + 1];
            pixels[to + 2] = grey ? line[from] : line[from + 2];
            pixels[to + 3] = channels === 4 ? line[from + 3] : channels === 2 ? line[from + 1] : 255;
        }
        previous = line;
    }
    return { width, height, pixels };
}

// The first frame at or after a moment (milliseconds since the epoch) whose pixels at the given points (in the page's
// own pixels) are all brighter than the threshold in some channel; its moment in milliseconds, or null.
export function firstFrameShowing(frames, sinceMs, points, threshold) {
    for (const frame of [...frames].sort((a, b) => a.seconds - b.seconds)) {
        const ms = frame.seconds * 1000;
        if (ms < sinceMs) {
            continue;
        }
        const { width, height, pixels } = decodePng(frame.png);
        const shows = points.every(({ x, y }) => {
            const column = Math.min(width - 1, Math.floor(x * width / frame.cssWidth));
            const row = Math.min(height - 1, Math.floor(y * height / frame.cssHeight));
            const at = (row * width + column) * 4;
            return Math.max(pixels[at], pixels[at + 1], pixels[at + 2]) > threshold;
        });
        if (shows) {
            return ms;
        }
    }
    return null;
}
