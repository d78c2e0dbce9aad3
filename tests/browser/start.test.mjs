// How the page starts: the scene appears with its first frame, in its place, never as an empty box first; a start
// that fails says one short Italian sentence, the browser's own words going to the console alone; and a font that
// cannot be loaded leaves the labels in the system's sans-serif face while the game plays on.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { click, launch, layoutPoints, openPage, pageFile, state } from './support.mjs';

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(join(tmpdir(), 'contalino-start-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

const centre = (name) => layoutPoints().elements.get(name);
const digest = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

// A copy of one of the game's pages, changed, beside the others in a folder of the test's own.
function changedPage(name, change) {
    const file = join(folder, name);
    writeFileSync(file, change(readFileSync(pageFile(name), 'utf8')));
    return pathToFileURL(file).href;
}

test('the scene shows with its first frame, in its place: the hidden canvas takes no room and nothing shifts',
    async () => {
        const { context, page, problems } = await openPage(browser, { name: 'contalino.html', width: 1024,
            height: 768 });
        const seen = await page.evaluate(() => {
            const canvas = document.getElementById('scena');
            const shown = canvas.getBoundingClientRect();
            canvas.hidden = true;
            const hidden = { display: getComputedStyle(canvas).display, width: canvas.getBoundingClientRect().width };
            canvas.hidden = false;
            return { hidden, shown: { left: shown.left, top: shown.top, width: shown.width } };
        });
        assert.deepEqual(seen.hidden, { display: 'none', width: 0 }, 'a hidden canvas is no box on the page');
        assert.ok(seen.shown.width > 300 && seen.shown.top > 0,
            `the scene in its place: ${JSON.stringify(seen.shown)}`);
        // Where the browser measures layout shifts, it measured none.
        const shifts = await page.evaluate(() => new Promise((resolve) => {
            if (!PerformanceObserver.supportedEntryTypes.includes('layout-shift')) {
                resolve(null);
                return;
            }
            new PerformanceObserver((list) => resolve(list.getEntries().map((entry) => entry.value)))
                .observe({ type: 'layout-shift', buffered: true });
            setTimeout(() => resolve([]), 500);
        }));
        assert.ok(shifts === null || shifts.every((value) => value === 0), `layout shifts: ${shifts}`);
        assert.deepEqual(problems, []);
        await context.close();
    });

test('a start that fails says one short Italian sentence, and none of the browser\'s own words', async () => {
    // The game's WebAssembly broken: the browser refuses to compile it, in its own English words.
    const address = changedPage('contalino.html', (text) => text.replace(
        /(<script type="text\/plain" data-webassembly="contalino">)[^<]{8}/, '$1AAAAAAAA'));
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(address);
    const notice = page.locator('#avviso');
    await notice.waitFor({ state: 'visible' });
    assert.equal((await notice.textContent()).trim(), 'Il gioco non è riuscito a partire.');
    assert.equal(await page.locator('#scena:not([hidden])').count(), 0, 'no scene');
    await context.close();
});

test('a font that cannot be loaded leaves the labels in sans-serif, and the game plays on', async () => {
    // The labels' font made of bytes that are no font; the page's policy allows its style sheet as it now is.
    const address = changedPage('contalino-test.html', (text) => {
        const style = text.match(/<style>([\s\S]*?)<\/style>/)[1];
        const broken = style.replace(/base64,[^)]+\)/, 'base64,AAAAAAAAAAAAAAAA)');
        return text.replace(style, broken).replace(digest(style), digest(broken));
    });
    const { context, page } = await openPage(browser, { address });
    assert.equal(await page.evaluate(() => document.fonts.check('bold 16px "Contalino Sans"')
        && [...document.fonts].every((face) => face.status === 'loaded')), false, 'the font did not load');
    await click(page, centre('Image3'));
    const round = await state(page);
    assert.equal(round.mosche, 1);
    await click(page, centre(`Label${round.somma + 1}`));
    assert.equal((await state(page)).cattura, 1);
    assert.equal(await page.locator('#avviso').isVisible(), false);
    await context.close();
});
