#!/usr/bin/env node
// The game's page in headless Chromium, each figure against a reference measured in the same run, loads alternated:
// - the first frame that shows the scene: the moment the browser's own frames first show it (its screencast, from the
//   navigation's start), with the first contentful paint beside it, against a bare page of the same kind: one
//   self-contained file that holds the same background bytes in the same format and draws them into a canvas with one
//   line of bold text; at screen ratios 1 and 2, and at ratio 1 with the CPU slowed four times, as Chromium's DevTools
//   slow it to stand for a low-end tablet;
// - the main thread's tasks over 50 ms from that first frame on, with the CPU slowed four times;
// - a click's repaint: from the pointer's release to the start of the next frame, which shows the change, against the
//   60 Hz frame budget and a bare page that fills a rectangle on each release, at full speed and four times slower;
// - the page at rest: animation frames and timers asked for, and the main thread's busy time, over three quiet seconds;
// - the page's size and its WebAssembly's.
//
//     bench/page.mjs [--page build-web/contalino.html] [--runs 9] [--only frames,clicks,rest]
//
// Needs what ./check installs: the page (tools/build_page), Debian's Chromium and playwright-core (tests/browser).
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { firstFrameShowing, recordFrames } from './screen_frames.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const { chromium } = createRequire(join(root, 'tests/browser/package.json'))('playwright-core');

const options = { page: join(root, 'build-web/contalino.html'), runs: 9, only: 'frames,clicks,rest' };
for (let i = 2; i < process.argv.length; i += 2) {
    options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
const RUNS = Number(options.runs);
const FRAME_BUDGET_MS = 1000 / 60;
const REST_MS = 3000;
const CLICKS = 12;
const PRESS_MS = 80; // how long a child holds the button down
const SLOWDOWN = 4; // a low-end tablet, as Lighthouse stands for a mid-range phone
const LONG_TASK_SETTLE_MS = 3000; // how long the slowed page is watched after its first frame
// Page pixels on the sand and in the open water, where both pages show the background alone, at its own size:
// a frame shows the scene where they show the background's colours there, within what a JPEG of the frame changes.
const SAND = [{ x: 100, y: 560 }, { x: 400, y: 560 }, { x: 650, y: 560 }, { x: 300, y: 420 }, { x: 560, y: 200 }];
const JPEG_TOLERANCE = 24;
const POLL_MS = 10;
const SHOWN_MS = 250; // for the browser to draw the frame that shows the canvas, at full speed
const VIEWPORT = { width: 792, height: 566 };
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const MANIFEST = JSON.parse(readFileSync(join(root, 'art/pictures.json'), 'utf8'));
const BACKGROUND = MANIFEST.pictures[0]; // the manifest's first picture
// The page's list of its copies: each picture, width, height, scale and file, and each file's type.
const pageCopies = () => JSON.parse(readFileSync(options.page, 'utf8')
    .match(/<script[^>]* id="immagini"[^>]*>([^<]*)</)[1]);
// The file of the background's copy at a scale, as the page lists its copies.
const copyOfBackground = (scale) => pageCopies().drawn.find(([name, width, height, copyScale]) =>
    name === BACKGROUND.name && width === BACKGROUND.size[0] && height === BACKGROUND.size[1] && copyScale === scale)[4];

// The bytes of one of the page's picture copies, as the page holds them: base64 in the pieces of its elements.
function heldCopy(pageFile, file) {
    const pieces = readFileSync(pageFile, 'utf8').matchAll(/<script[^>]* data-copy="([^"]*)"[^>]*>([A-Za-z0-9+/=]*)</g);
    const text = Array.from(pieces).filter((piece) => piece[1] === file).map((piece) => piece[2]).join('');
    if (!text) {
        throw new Error(`${pageFile} holds no ${file}`);
    }
    return text;
}

// The bare page: the game's background copy for the ratio, the very bytes the game's page holds, and the labels'
// font, drawn into a canvas of the scene's size as soon as both are ready, and one line of bold text over it; on
// every release it fills a rectangle.
function referencePage(folder, ratio, pageFile) {
    const scale = ratio > 1 ? 2 : 1;
    const file = copyOfBackground(scale);
    const picture = heldCopy(pageFile, file);
    const type = pageCopies().types[file];
    const font = readFileSync(join(root, 'web/font/ContalinoSans-Bold.ttf')).toString('base64');
    const [width, height] = BACKGROUND.size;
    const reference = join(folder, `reference-${scale}.html`);
    writeFileSync(reference, `<!DOCTYPE html><html><head><meta charset="utf-8"><title>reference</title>
<style>@font-face{font-family:"Ref";font-weight:bold;src:url(data:font/ttf;base64,${font}) format("truetype")}
html,body{margin:0;background:#141a22;overflow:hidden}canvas{display:block}</style></head><body>
<canvas id="c" hidden></canvas><script>
const c = document.getElementById('c'); const r = window.devicePixelRatio;
c.width = ${width} * r; c.height = ${height} * r; c.style.width = '${width}px'; c.style.height = '${height}px';
const text = atob('${picture}'); const bytes = new Uint8Array(text.length);
for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
Promise.all([createImageBitmap(new Blob([bytes], { type: '${type}' })), document.fonts.load('bold 21px "Ref"')])
  .then(([image]) => {
    const g = c.getContext('2d', { alpha: false });
    g.drawImage(image, 0, 0, c.width, c.height); g.scale(r, r);
    g.font = 'bold 21px "Ref"'; g.fillStyle = 'cyan'; g.fillText('AIUTA IL VINDARO A CATTURARE IL PESCIOLINO', 150, 45);
    c.hidden = false;
    c.addEventListener('pointerup', () => { g.fillStyle = '#808080'; g.fillRect(300, 500, 60, 40); });
  });
</script></body></html>`);
    return pathToFileURL(reference).href;
}

// One load of a page: the first frame on the screen that shows the scene (the browser's own frames, as its trace
// records them: the sand at the bottom of the scene, bright where the page beneath is dark) and the first contentful
// paint, both in milliseconds from the navigation's start; and the main thread's tasks over 50 ms that end after that
// frame, while the page settles. The CPU is slowed by the given factor, as Chromium's DevTools slow it.
async function firstFrame(browser, address, { ratio = 1, slowdown = 1, settleMs = 0 } = {}) {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: ratio });
    await context.addInitScript(() => {
        window.longTasks = [];
        new PerformanceObserver((list) => {
            for (const task of list.getEntries()) {
                window.longTasks.push({ start: task.startTime, duration: task.duration });
            }
        }).observe({ type: 'longtask', buffered: true });
    });
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    if (slowdown !== 1) {
        await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    }
    const recording = await recordFrames(browser, page);
    // Watched through the DevTools protocol alone: the driver's own helpers would run scripts of their own in the
    // page, and count among its long tasks.
    const evaluate = async (expression) => (await session.send('Runtime.evaluate',
        { expression, returnByValue: true })).result.value;
    await page.goto(address, { waitUntil: 'commit' });
    while (!await evaluate("document.querySelector('canvas:not([hidden])') !== null")) {
        await sleep(POLL_MS);
    }
    // The frame that shows the canvas is drawn after it is shown; then the page settles.
    await sleep(SHOWN_MS * slowdown + settleMs);
    const frames = await recording.stop();
    const { paint, tasks } = await evaluate(`({
        paint: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN,
        tasks: window.longTasks,
    })`);
    await context.close();
    const frame = firstFrameShowing(frames, VIEWPORT, SAND, heldCopy(options.page, copyOfBackground(1)), JPEG_TOLERANCE);
    if (frame === null) {
        throw new Error(`${address}: none of ${frames.length} frames showed the scene`);
    }
    return { frame, paint, longTasks: tasks.filter((task) => task.start + task.duration > frame) };
}

// From each release to the moment the main thread has made the frame after it, which shows the change (a message
// posted from that frame's animation callback arrives once the frame is made), for clicks that change the scene
// (the game: its start picture, then the number under it, over and over; the reference: its rectangle); and the main
// thread's tasks over 50 ms while the clicks come.
async function clickToFrame(browser, address, points, slowdown = 1) {
    const context = await browser.newContext({ viewport: { width: 792, height: 566 } });
    await context.addInitScript(() => {
        window.releaseToFrame = [];
        window.longTasks = [];
        new PerformanceObserver((list) => {
            for (const task of list.getEntries()) {
                window.longTasks.push({ start: task.startTime, duration: task.duration });
            }
        }).observe({ type: 'longtask' });
        const channel = new MessageChannel();
        let released = [];
        channel.port1.onmessage = () => {
            const now = performance.now();
            window.releaseToFrame.push(...released.map((time) => now - time));
            released = [];
        };
        window.addEventListener('pointerup', (event) => {
            released.push(event.timeStamp);
            requestAnimationFrame(() => channel.port2.postMessage(0));
        }, true);
    });
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    if (slowdown !== 1) {
        await session.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
    }
    // Driven through the DevTools protocol alone, as firstFrame() is.
    const evaluate = async (expression) => (await session.send('Runtime.evaluate',
        { expression, returnByValue: true, awaitPromise: true })).result.value;
    await page.goto(address, { waitUntil: 'commit' });
    while (!await evaluate("document.querySelector('canvas:not([hidden])') !== null")) {
        await sleep(POLL_MS);
    }
    await sleep(500 * slowdown);
    const since = await evaluate('performance.now()');
    for (let i = 0; i < CLICKS; ++i) {
        const point = points[i % points.length];
        // A child's click: the press, and the release a moment later.
        await page.mouse.move(point.x, point.y);
        await page.mouse.down();
        await sleep(PRESS_MS);
        await page.mouse.up();
        await evaluate('new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))');
    }
    const { times, tasks } = await evaluate('({ times: window.releaseToFrame, tasks: window.longTasks })');
    await context.close();
    return { times, longTasks: tasks.filter((task) => task.start + task.duration > since) };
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

    const parts = new Set(options.only.split(','));
    const describe = ({ ratio, slowdown }) => `ratio ${ratio}${slowdown === 1 ? '' : `, CPU ${slowdown}x slower`}`;
    for (const conditions of parts.has('frames')
        ? [{ ratio: 1, slowdown: 1 }, { ratio: 2, slowdown: 1 }, { ratio: 1, slowdown: SLOWDOWN }] : []) {
        const reference = referencePage(folder, conditions.ratio, options.page);
        const settleMs = conditions.slowdown === 1 ? 0 : LONG_TASK_SETTLE_MS;
        const loads = { game: [], bare: [] };
        await firstFrame(browser, game, conditions); // the files in the system's cache, for both alike
        await firstFrame(browser, reference, conditions);
        for (let run = 0; run < RUNS; ++run) {
            const order = run % 2 === 0 ? ['bare', 'game'] : ['game', 'bare'];
            for (const which of order) {
                loads[which].push(await firstFrame(browser, which === 'game' ? game : reference,
                    { ...conditions, settleMs }));
            }
        }
        const figure = (which, key) => median(loads[which].map((load) => load[key]));
        for (const [key, name] of [['frame', 'first frame showing the scene'], ['paint', 'first contentful paint']]) {
            console.log(`${name} at ${describe(conditions)}: ${figure('game', key).toFixed(1)} ms against `
                + `${figure('bare', key).toFixed(1)} ms for the bare page: ratio `
                + `${(figure('game', key) / figure('bare', key)).toFixed(3)} (medians of ${RUNS})`);
        }
        if (conditions.slowdown !== 1) {
            const tasks = (which) => loads[which].flatMap((load) => load.longTasks);
            const longest = (which) => Math.max(0, ...tasks(which).map((task) => task.duration));
            console.log(`tasks over 50 ms from the first frame on, ${describe(conditions)}, ${LONG_TASK_SETTLE_MS} ms `
                + `watched: ${tasks('game').length} in ${RUNS} loads (longest ${longest('game').toFixed(0)} ms); bare `
                + `page ${tasks('bare').length} (longest ${longest('bare').toFixed(0)} ms)`);
        }
    }

    // The start picture and the number 0 lie on the left of the number line; each click changes the scene.
    const points = [{ x: 30, y: 486 }, { x: 64, y: 488 }];
    for (const slowdown of parts.has('clicks') ? [1, SLOWDOWN] : []) {
        const ours = { times: [], longTasks: [] };
        const theirs = { times: [], longTasks: [] };
        for (let run = 0; run < 3; ++run) {
            for (const [into, address, at] of [[ours, game, points],
                [theirs, referencePage(folder, 1, options.page), [{ x: 330, y: 520 }]]]) {
                const { times, longTasks } = await clickToFrame(browser, address, at, slowdown);
                into.times.push(...times);
                into.longTasks.push(...longTasks);
            }
        }
        const speed = slowdown === 1 ? 'full speed' : `CPU ${slowdown}x slower`;
        const worst = Math.max(...ours.times);
        const longest = (tasks) => Math.max(0, ...tasks.map((task) => task.duration)).toFixed(0);
        console.log(`release to next frame, ${speed}: median ${median(ours.times).toFixed(1)} ms, worst `
            + `${worst.toFixed(1)} ms (${(worst / FRAME_BUDGET_MS).toFixed(2)} of a 60 Hz frame); bare page median `
            + `${median(theirs.times).toFixed(1)} ms: ratio ${(median(ours.times) / median(theirs.times)).toFixed(2)}; `
            + `tasks over 50 ms among ${3 * CLICKS} clicks: ${ours.longTasks.length} (longest ${longest(ours.longTasks)} `
            + `ms), bare page ${theirs.longTasks.length}`);
    }

    if (parts.has('rest')) {
        const restOurs = await atRest(browser, game);
        const restTheirs = await atRest(browser, referencePage(folder, 1, options.page));
        console.log(`at rest for ${REST_MS / 1000} s: ${restOurs.frames} animation frames and ${restOurs.timers} timers `
            + `asked, main thread busy ${restOurs.busyMs.toFixed(1)} ms against ${restTheirs.busyMs.toFixed(1)} ms for `
            + 'the bare page');
    }
} finally {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
}
