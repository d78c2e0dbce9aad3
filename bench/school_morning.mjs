#!/usr/bin/env node
// A school morning on the page: the game's page in headless Chromium plays 1,000 rounds by clicks (the start picture,
// then a number), and at checkpoints, after a garbage collection, the page's JavaScript heap, its WebAssembly memory
// and its document's nodes and listeners are read through the DevTools protocol. After the first rounds none may
// grow: each checkpoint is printed against the one after the first 50 rounds, measured in the same run.
//
//     bench/school_morning.mjs [--page build-web/contalino.html] [--rounds 1000]
//
// It takes a minute or two; ./check leaves it out (the README lists it with the other benchmarks). Needs what
// ./check installs: the page (tools/build_page), Debian's Chromium and playwright-core (tests/browser).
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..');
const { chromium } = createRequire(join(root, 'tests/browser/package.json'))('playwright-core');

const options = { page: join(root, 'build-web/contalino.html'), rounds: 1000 };
for (let i = 2; i < process.argv.length; i += 2) {
    options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
}
const ROUNDS = Number(options.rounds);
const WARM_ROUNDS = Math.min(50, ROUNDS);
const CHECKPOINTS = [WARM_ROUNDS, 100, 250, 500, 750, 1000].filter((round) => round <= ROUNDS);
// The start picture, and the numbers 0 to 20 along the number line, in the page's pixels at 1:1.
const START = { x: 30, y: 486 };
const number = (k) => ({ x: 64 + 32 * k, y: 488 });
const SEED = 22;

// A small generator of its own, so that every run answers the same.
function generator(seed) {
    let state = seed;
    return () => {
        state = (state * 1103515245 + 12345) % 2147483648;
        return state / 2147483648;
    };
}

const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
});
try {
    const context = await browser.newContext({ viewport: { width: 792, height: 566 } });
    // The game's WebAssembly memory, caught as the page instantiates the game: the page keeps it to itself.
    await context.addInitScript(() => {
        const instantiate = WebAssembly.instantiate;
        window.benchMemories = [];
        WebAssembly.instantiate = function (...settings) {
            const imported = Object.values(settings[1] ?? {}).flatMap((names) => Object.values(names ?? {}));
            return instantiate.apply(this, settings).then((made) => {
                const exported = Object.values((made.instance ?? made).exports ?? {});
                window.benchMemories.push(...[...imported, ...exported]
                    .filter((value) => value instanceof WebAssembly.Memory));
                return made;
            });
        };
    });
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    const evaluate = async (expression) => (await session.send('Runtime.evaluate',
        { expression, returnByValue: true, awaitPromise: true })).result.value;
    await page.goto(pathToFileURL(resolve(options.page)).href);
    await page.waitForSelector('#scena:not([hidden])');
    await page.waitForTimeout(1000); // every copy made ready

    // What the page holds, after a garbage collection.
    const memory = async () => {
        await session.send('HeapProfiler.collectGarbage');
        const heap = await session.send('Runtime.getHeapUsage');
        const webAssembly = await evaluate('window.benchMemories.reduce((sum, memory) => sum + memory.buffer.byteLength, 0)');
        const counters = await session.send('Memory.getDOMCounters');
        return {
            heap: heap.usedSize, webAssembly,
            nodes: counters.nodes, listeners: counters.jsEventListeners,
        };
    };

    const random = generator(SEED);
    const mib = (bytes) => (bytes / 1048576).toFixed(2);
    console.log(`${'rounds'.padStart(6)}  ${'JS heap MiB'.padStart(11)}  ${'WebAssembly MiB'.padStart(15)}  `
        + `${'nodes'.padStart(5)}  ${'listeners'.padStart(9)}   against round ${CHECKPOINTS[0]}`);
    let reference = null;
    // A click as the browser's input takes it: the press and the release where the pointer is.
    const click = async ({ x, y }) => {
        for (const type of ['mousePressed', 'mouseReleased']) {
            await session.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: 1, clickCount: 1 });
        }
    };
    const started = Date.now();
    for (let played = 1; played <= ROUNDS; ++played) {
        await click(START);
        await click(number(Math.floor(random() * 21)));
        if (CHECKPOINTS.includes(played)) {
            await evaluate('new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)))');
            const now = await memory();
            reference ??= now;
            const change = (key) => now[key] - reference[key];
            console.log(`${String(played).padStart(6)}  ${mib(now.heap).padStart(11)}  `
                + `${mib(now.webAssembly).padStart(15)}  ${String(now.nodes).padStart(5)}  `
                + `${String(now.listeners).padStart(9)}   heap ${change('heap') >= 0 ? '+' : ''}`
                + `${(change('heap') / 1024).toFixed(1)} KiB, WebAssembly ${change('webAssembly')} B, nodes `
                + `${change('nodes')}, listeners ${change('listeners')}`);
        }
    }
    console.log(`${ROUNDS} rounds in ${((Date.now() - started) / 1000).toFixed(0)} s`);
    // The rounds counted, as the page tells assistive technology after the last answer (once its frame is made).
    await evaluate('new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)))');
    console.log(`the page's last news: ${await evaluate("document.getElementById('annuncio').textContent")}`);
    await context.close();
} finally {
    await browser.close();
}
