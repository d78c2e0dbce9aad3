#!/usr/bin/env node
// Two or more builds of the page side by side in one headless Chromium, loads alternated, each build's first
// contentful paint (the moment the scene first shows) as the median of its loads and as a ratio against the first
// build's, measured in the same run: steadier than separate runs of page.mjs for telling two builds apart.
//
//     bench/page_ab.mjs [--runs 15] [--ratio 1] [--slowdown 1] page.html other.html [...]
//
// Needs what ./check installs: Debian's Chromium and playwright-core (tests/browser).
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(join(root, 'tests/browser/package.json'))('playwright-core');

const options = { runs: 15, ratio: 1, slowdown: 1 };
const pages = [];
for (let i = 2; i < process.argv.length; ++i) {
    if (process.argv[i].startsWith('--')) {
        options[process.argv[i].slice(2)] = Number(process.argv[++i]);
    } else {
        pages.push(resolve(process.argv[i]));
    }
}
if (pages.length < 2) {
    console.error('page_ab.mjs: name two pages or more');
    process.exit(2);
}
const VIEWPORT = { width: 792, height: 566 };
const POLL_MS = 10;
const SETTLE_MS = 300; // for the first contentful paint to be recorded, at full speed
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstPaint(browser, page) {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: options.ratio });
    const tab = await context.newPage();
    const session = await context.newCDPSession(tab);
    if (options.slowdown !== 1) {
        await session.send('Emulation.setCPUThrottlingRate', { rate: options.slowdown });
    }
    const evaluate = async (expression) => (await session.send('Runtime.evaluate',
        { expression, returnByValue: true })).result.value;
    await tab.goto(pathToFileURL(page).href, { waitUntil: 'commit' });
    while (!await evaluate("document.querySelector('canvas:not([hidden])') !== null")) {
        await sleep(POLL_MS);
    }
    await sleep(SETTLE_MS * options.slowdown);
    const paint = await evaluate("performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN");
    await context.close();
    return paint;
}

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
    const paints = pages.map(() => []);
    for (let run = 0; run < options.runs; ++run) {
        const order = pages.map((_, i) => i);
        for (const i of run % 2 ? order.reverse() : order) {
            paints[i].push(await firstPaint(browser, pages[i]));
        }
    }
    const reference = median(paints[0]);
    console.log(`first contentful paint at ratio ${options.ratio}, CPU ${options.slowdown}x, medians of ${options.runs}:`);
    for (const [i, page] of pages.entries()) {
        console.log(`${median(paints[i]).toFixed(0).padStart(6)} ms  ${(median(paints[i]) / reference).toFixed(3)}  ${page}`);
    }
} finally {
    await browser.close();
}
