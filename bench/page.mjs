#!/usr/bin/env node
// The game's page in headless Chromium, each figure against a reference measured in the same run:
// - the first frame that shows the scene (navigation start to the first contentful paint), against a bare page of the
//   same kind: one self-contained file that draws the same background picture and one line of bold text into a
//   canvas, loads interleaved, at screen ratios 1 and 2;
// - a click's repaint: from the pointer's release to the start of the next frame, which shows the change, against the
//   60 Hz frame budget and a bare page that fills a rectangle on each release;
// - the page at rest: animation frames and timers asked for, and the main thread's busy time, over three quiet seconds;
// - the page's size and its WebAssembly's.
//
//     bench/page.mjs [--page build-web/contalino.html] [--runs 15]
//
// Needs what ./check installs: the page (tools/build_page), Debian's Chromium and playwright-core (tests/browser).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const { chromium } = createRequire(join(root, 'tests/browser/package.json'))('playwright-core');

const options = { page: join(root, 'build-web/contalino.html'), runs: 15 };
for (let i = 2; i < process.argv.length; i += 2) {
    options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
const RUNS = Number(options.runs);
const FRAME_BUDGET_MS = 1000 / 60;
const REST_MS = 3000;
const CLICKS = 12;

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The bare page: the game's background copy for the ratio and the labels' font, drawn into a canvas of the scene's
// size as soon as both are ready, and one line of bold text over it; on every release it fills a rectangle.
function referencePage(folder, ratio) {
    const manifest = JSON.parse(readFileSync(join(root, 'art/pictures.json'), 'utf8'));
    const background = manifest.pictures[0];
    const scale = ratio > 1 ? 2 : 1;
    const picture = readFileSync(join(root, `art/generated/${scale}x/${background.name}.png`)).toString('base64');
    const font = readFileSync(join(root, 'web/font/ContalinoSans-Bold.ttf')).toString('base64');
    const [width, height] = background.size;
    const file = join(folder, `reference-${scale}.html`);
    writeFileSync(file, `<!DOCTYPE html><html><head><meta charset="utf-8"><title>reference</title>
<style>@font-face{font-family:"Ref";font-weight:bold;src:url(data:font/ttf;base64,${font}) format("truetype")}
html,body{margin:0;background:#141a22;overflow:hidden}canvas{display:block}</style></head><body>
<canvas id="c" hidden></canvas><script>
const c = document.getElementById('c'); const r = window.devicePixelRatio;
c.width = ${width} * r; c.height = ${height} * r; c.style.width = '${width}px'; c.style.height = '${height}px';
const text = atob('${picture}'); const bytes = new Uint8Array(text.length);
for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
Promise.all([createImageBitmap(new Blob([bytes], { type: 'image/png' })), document.fonts.load('bold 21px "Ref"')])
  .then(([image]) => {
    const g = c.getContext('2d', { alpha: false });
    g.drawImage(image, 0, 0, c.width, c.height); g.scale(r, r);
    g.font = 'bold 21px "Ref"'; g.fillStyle = 'cyan'; g.fillText('AIUTA IL VINDARO A CATTURARE IL PESCIOLINO', 150, 45);
    c.hidden = false;
    c.addEventListener('pointerup', () => { g.fillStyle = '#808080'; g.fillRect(300, 500, 60, 40); });
  });
</script></body></html>`);
    return pathToFileURL(file).href;
}

async function firstContentfulPaint(browser, address, ratio) {
    const context = await browser.newContext({ viewport: { width: 792, height: 566 }, deviceScaleFactor: ratio });
    const page = await context.newPage();
    await page.goto(address);
    const paint = await page.waitForFunction(() => {
        const entry = performance.getEntriesByName('first-contentful-paint')[0];
        return entry ? entry.startTime : null;
    });
    const time = await paint.jsonValue();
    await context.close();
    return time;
}

// From each release to the start of the frame after it, for clicks that change the scene (the game: its start
// picture, then the number under it, over and over; the reference: its rectangle).
async function clickToFrame(browser, address, points) {
    const context = await browser.newContext({ viewport: { width: 792, height: 566 } });
    await context.addInitScript(() => {
        window.releaseToFrame = [];
        window.addEventListener('pointerup', (event) => {
            const released = event.timeStamp;
            requestAnimationFrame((frame) => window.releaseToFrame.push(frame - released));
        }, true);
    });
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForSelector('canvas:not([hidden])');
    await page.waitForTimeout(500);
    for (let i = 0; i < CLICKS; ++i) {
        const point = points[i % points.length];
        await page.mouse.click(point.x, point.y);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    }
    const times = await page.evaluate(() => window.releaseToFrame);
    await context.close();
    return times;
}

// What the page asks of the browser while nothing happens: animation frames, timers, and busy time.
async function atRest(browser, address) {
    const context = await browser.newContext({ viewport: { width: 792, height: 566 } });
    await context.addInitScript(() => {
        window.askedAtRest = { frames: 0, timers: 0 };
        const frame = window.requestAnimationFrame.bind(window);
        window.requestAnimationFrame = (callback) => { ++window.askedAtRest.frames; return frame(callback); };
        const timer = window.setTimeout.bind(window);
        window.setTimeout = (callback, delay, ...rest) => { ++window.askedAtRest.timers; return timer(callback, delay, ...rest); };
    });
    const page = await context.newPage();
    await page.goto(address);
    await page.waitForSelector('canvas:not([hidden])');
    await page.waitForTimeout(1000); // the copies made ready after the first frame
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    const busy = async () => (await session.send('Performance.getMetrics')).metrics
        .find((metric) => metric.name === 'TaskDuration').value;
    await page.evaluate(() => { window.askedAtRest = { frames: 0, timers: 0 }; });
    const before = await busy();
    await page.waitForTimeout(REST_MS);
    const after = await busy();
    const asked = await page.evaluate(() => window.askedAtRest);
    await context.close();
    return { ...asked, busyMs: (after - before) * 1000 };
}

function webAssemblySize(page) {
    // The page holds it in base64, in the pieces of its data-webassembly elements.
    const pieces = readFileSync(page, 'utf8').matchAll(/<script[^>]* data-webassembly[^>]*>([A-Za-z0-9+/=]*)</g);
    return Buffer.from(Array.from(pieces, (piece) => piece[1]).join(''), 'base64').length;
}

const folder = mkdtempSync(join(tmpdir(), 'contalino-bench-'));
const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
});
try {
    const game = pathToFileURL(resolve(options.page)).href;
    const bytes = readFileSync(options.page).length;
    console.log(`page: ${bytes} bytes (${(bytes / 1048576).toFixed(2)} MiB), WebAssembly ${webAssemblySize(options.page)} bytes`);

    for (const ratio of [1, 2]) {
        const reference = referencePage(folder, ratio);
        const ours = [];
        const theirs = [];
        await firstContentfulPaint(browser, game, ratio); // the file in the system's cache, for both alike
        await firstContentfulPaint(browser, reference, ratio);
        for (let run = 0; run < RUNS; ++run) {
            theirs.push(await firstContentfulPaint(browser, reference, ratio));
            ours.push(await firstContentfulPaint(browser, game, ratio));
        }
        console.log(`first frame at ratio ${ratio}: ${median(ours).toFixed(1)} ms against ${median(theirs).toFixed(1)} ms `
            + `for the bare page: ratio ${(median(ours) / median(theirs)).toFixed(3)} (medians of ${RUNS})`);
    }

    // The start picture and the number 0 lie on the left of the number line; each click changes the scene.
    const points = [{ x: 30, y: 486 }, { x: 64, y: 488 }];
    const ours = await clickToFrame(browser, game, points);
    const theirs = await clickToFrame(browser, referencePage(folder, 1), [{ x: 330, y: 520 }]);
    console.log(`release to next frame: median ${median(ours).toFixed(1)} ms, worst ${Math.max(...ours).toFixed(1)} ms `
        + `(${(Math.max(...ours) / FRAME_BUDGET_MS).toFixed(2)} of a 60 Hz frame); bare page median `
        + `${median(theirs).toFixed(1)} ms: ratio ${(median(ours) / median(theirs)).toFixed(2)}`);

    const restOurs = await atRest(browser, game);
    const restTheirs = await atRest(browser, referencePage(folder, 1));
    console.log(`at rest for ${REST_MS / 1000} s: ${restOurs.frames} animation frames and ${restOurs.timers} timers asked, `
        + `main thread busy ${restOurs.busyMs.toFixed(1)} ms against ${restTheirs.busyMs.toFixed(1)} ms for the bare page`);
} finally {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
}
