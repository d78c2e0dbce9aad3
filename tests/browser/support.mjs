// What the browser tests share: the engine's browser (engine.mjs), the game's page opened in it, the pointer moved
// over the scene's elements, and the page's canvas held to the desktop game's own frames.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

import { contextSettings, launchEngine, launchInstallable as installable } from './engine.mjs';

export { ENGINE, SKIPPED, TEXT_TOLERANCE, lacks } from './engine.mjs';
const PAGE_FOLDER = process.env.CONTALINO_PAGE_DIR;
const DESKTOP_FRAMES = process.env.CONTALINO_DESKTOP_FRAMES;
const LAYOUT_POINTS = process.env.CONTALINO_LAYOUT_POINTS;

// The page, the test build of the page, as file:// addresses.
export const pageFile = (name = 'contalino.html') => join(PAGE_FOLDER ?? '', name);
export const pageAddress = (name) => pathToFileURL(pageFile(name)).href;

// The engine's browser; leaves with ctest's skip code and one line when what the tests need is missing (./check
// installs it all).
export async function launch() {
    const missing = [];
    if (!PAGE_FOLDER || !existsSync(pageFile()) || !existsSync(pageFile('contalino-test.html'))) {
        missing.push(`the page (build it into ${PAGE_FOLDER ?? 'CONTALINO_PAGE_DIR'})`);
    }
    return launchEngine(missing);
}

// Chromium with a profile of its own in a folder, as a context: the site can be installed from it.
export const launchInstallable = (folder) => installable(folder);

// A page of the browser opened on one of the game's pages at a size and density, and the problems it reports.
export async function openPage(browser, { name = 'contalino-test.html', width = 792, height = 566, ratio = 1,
    touch = false, moment = null, address = null } = {}) {
    const context = await browser.newContext(contextSettings({
        viewport: { width, height }, deviceScaleFactor: ratio, touch, timezoneId: 'UTC', locale: 'it-IT',
    }));
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (process.env.CONTALINO_BROWSER_LOG) { console.log(message.text()); }
        // The tests' own readbacks of the canvas draw the browser's advice to read it another way.
        const advice = message.text().includes('willReadFrequently');
        if ((message.type() === 'error' || message.type() === 'warning') && !advice) {
            problems.push(`console ${message.type()}: ${message.text()}`);
        }
    });
    if (moment !== null) {
        await page.clock.install({ time: moment });
        await page.clock.pauseAt(moment);
    }
    await page.goto(address ?? pageAddress(name));
    await page.waitForSelector('#scena:not([hidden])');
    return { context, page, problems };
}

// The layout's points: the client size and the centre of every label and picture, in the scene's pixels, from the
// game's own layout table.
let points = null;
export function layoutPoints() {
    if (points) {
        return points;
    }
    points = { elements: new Map() };
    for (const line of execFileSync(LAYOUT_POINTS, { encoding: 'utf8' }).trim().split('\n')) {
        const [name, x, y] = line.split(' ');
        if (name === 'client') {
            points.client = { width: Number(x), height: Number(y) };
        } else {
            points.elements.set(name, { x: Number(x), y: Number(y) });
        }
    }
    return points;
}

// Where a pixel of the scene lies on the page, in the page's own pixels: at the pixel's centre.
export async function onPage(page, pixel) {
    const box = await canvasBox(page);
    if (box === null) {
        return { x: pixel.x, y: pixel.y }; // the scene is off the page: anywhere will do
    }
    const scale = box.cssWidth / layoutPoints().client.width;
    return { x: box.left + (pixel.x + 0.5) * scale, y: box.top + (pixel.y + 0.5) * scale };
}

// The canvas on the page: its device pixels, and its place and size in the page's pixels; null once it is gone.
export async function canvasBox(page) {
    return page.evaluate(() => {
        const canvas = document.getElementById('scena');
        if (!canvas) {
            return null;
        }
        const box = canvas.getBoundingClientRect();
        return { canvasWidth: canvas.width, canvasHeight: canvas.height, cssWidth: box.width, cssHeight: box.height,
            left: box.left, top: box.top };
    });
}

// A click of the mouse's left button on a pixel of the scene: press, release.
export async function click(page, pixel) {
    const at = await onPage(page, pixel);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await page.mouse.up();
}

export async function tap(page, pixel) {
    const at = await onPage(page, pixel);
    await page.touchscreen.tap(at.x, at.y);
}

// The game's state as the test build of the page gives it: the form variables, and each element by its name.
export async function state(page) {
    const raw = await page.evaluate(() => window.contalinoTest.state());
    raw.element = new Map(raw.elements.map((element) => [element.name, element]));
    return raw;
}

// The desktop game's frames for a script of steps ("start", "round:SECONDS", "answer:K") at a screen ratio: each a
// PNG of the whole client area, and the rectangles where text is written, in device pixels.
export function desktopFrames(ratio, steps) {
    const folder = mkdtempSync(join(tmpdir(), 'contalino-frames-'));
    try {
        execFileSync(DESKTOP_FRAMES, [String(ratio), folder, ...steps], {
            env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, stdio: ['ignore', 'ignore', 'inherit'],
        });
        return steps.map((step, i) => ({
            step,
            png: readFileSync(join(folder, `frame-${i}.png`)).toString('base64'),
            ...JSON.parse(readFileSync(join(folder, `frame-${i}.json`), 'utf8')),
        }));
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// How the page's canvas differs from a desktop frame: the pixels that differ at all outside the text, and for each
// rectangle of text the mean difference of its pixels (0 to 255, over the three colours).
export async function compareWithFrame(page, frame) {
    return page.evaluate(async ({ png, text }) => {
        const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
        const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
            { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
        const canvas = document.getElementById('scena');
        if (canvas.width !== picture.width || canvas.height !== picture.height) {
            return { sizeMismatch: `canvas ${canvas.width}x${canvas.height}, frame ${picture.width}x${picture.height}` };
        }
        const scratch = new OffscreenCanvas(picture.width, picture.height);
        const drawing = scratch.getContext('2d');
        drawing.drawImage(picture, 0, 0);
        const desktop = drawing.getImageData(0, 0, picture.width, picture.height).data;
        const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        const width = canvas.width;
        const inText = new Uint8Array(canvas.width * canvas.height);
        for (const [x, y, w, h] of text) {
            for (let row = y; row < y + h; ++row) {
                inText.fill(1, row * width + x, row * width + x + w);
            }
        }
        let outsideText = 0;
        let firstOutside = null;
        for (let i = 0; i < inText.length; ++i) {
            const at = i * 4;
            if (!inText[i] && (desktop[at] !== shown[at] || desktop[at + 1] !== shown[at + 1]
                || desktop[at + 2] !== shown[at + 2])) {
                ++outsideText;
                firstOutside ??= [i % width, Math.floor(i / width)];
            }
        }
        const texts = text.map(([x, y, w, h]) => {
            let sum = 0;
            for (let row = y; row < y + h; ++row) {
                for (let column = x; column < x + w; ++column) {
                    const at = (row * width + column) * 4;
                    sum += Math.abs(desktop[at] - shown[at]) + Math.abs(desktop[at + 1] - shown[at + 1])
                        + Math.abs(desktop[at + 2] - shown[at + 2]);
                }
            }
            return { rect: [x, y, w, h], meanDifference: w * h > 0 ? sum / (3 * w * h) : 0 };
        });
        return { outsideText, firstOutside, texts };
    }, frame);
}
