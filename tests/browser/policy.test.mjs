// The page's content security policy: in the one file and on the site, the game plays a whole round without the
// policy refusing anything of its own, in every engine; and the policy does refuse what the game must never do,
// reach any address at all. A listener put into the page ahead of the policy hears every refusal from the start.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, test } from 'node:test';

import { click, launch, layoutPoints, openPage, pageFile, state } from './support.mjs';
import { serveFolder, until } from './site.mjs';

// Ahead of the policy, so that the policy does not govern it: every refusal, kept for the test to read.
const LISTENER = '<script>window.contalinoRefusals = [];document.addEventListener("securitypolicyviolation", '
    + '(e) => window.contalinoRefusals.push(`${e.violatedDirective} ${e.blockedURI}`));</script>';
const withListener = (text) => text.replace('<meta charset="utf-8">', `<meta charset="utf-8">\n${LISTENER}`);

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(join(tmpdir(), 'contalino-policy-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

const centre = (name) => layoutPoints().elements.get(name);

// A round, the tooltip's and the cursor's pictures, and every copy of every picture decoded.
async function playRound(page) {
    await click(page, centre('Image3'));
    const round = await state(page);
    await click(page, centre(`Label${round.somma + 1}`));
    assert.equal((await state(page)).cattura, 1);
    await page.mouse.move(0, 0);
    await click(page, centre('Image3'));
    // Every copy a plain screen draws; the sharper ones wait for a dense screen.
    await page.waitForFunction(() => window.contalinoTest.copiesDecoded() === window.contalinoTest.copiesHeld().first);
    await page.waitForTimeout(1000); // a tooltip over the start picture, under the hand
}

test('the one file plays a round without a refusal of the policy', async () => {
    const file = join(folder, 'contalino-test.html');
    writeFileSync(file, withListener(readFileSync(pageFile('contalino-test.html'), 'utf8')));
    const { context, page, problems } = await openPage(browser, { address: pathToFileURL(file).href });
    await playRound(page);
    assert.deepEqual(await page.evaluate(() => window.contalinoRefusals), []);
    assert.deepEqual(problems, []);
    await context.close();
});

test('the site plays a round without a refusal of the policy, its worker and manifest allowed', async () => {
    const server = await serveFolder(pageFile('site'), { 'index.html': withListener });
    try {
        // The site's own page is the plain game; the test build's state is not there to read.
        const context = await browser.newContext({ viewport: layoutPoints().client });
        const page = await context.newPage();
        await page.goto(`${server.address}/`);
        await page.waitForSelector('#scena:not([hidden])');
        await until(page, 'the worker', () => navigator.serviceWorker.ready.then((ready) => Boolean(ready.active)));
        await click(page, centre('Image3'));
        await page.waitForTimeout(1000);
        assert.deepEqual(await page.evaluate(() => window.contalinoRefusals), []);
        assert.ok(server.asked.includes('/manifest.webmanifest') || server.asked.includes('/offline.js'),
            `the site's files asked for: ${server.asked}`);
        await context.close();
    } finally {
        await server.close();
    }
});

test('the policy refuses every address the page might reach, and says so', async () => {
    const server = await serveFolder(folder);
    try {
        const file = join(folder, 'contalino-test.html');
        writeFileSync(file, withListener(readFileSync(pageFile('contalino-test.html'), 'utf8')));
        const { context, page } = await openPage(browser, { address: pathToFileURL(file).href });
        const reached = await page.evaluate((address) => fetch(address).then(() => 'reached', () => 'refused'),
            `${server.address}/nothing`);
        assert.equal(reached, 'refused');
        await page.evaluate((address) => new Promise((resolve) => {
            const picture = new Image();
            picture.onload = () => resolve();
            picture.onerror = () => resolve();
            picture.src = address;
        }), `${server.address}/nothing.png`);
        const refusals = await page.evaluate(() => window.contalinoRefusals);
        assert.ok(refusals.some((refusal) => refusal.startsWith('connect-src')), `refused: ${refusals}`);
        assert.ok(refusals.some((refusal) => refusal.startsWith('img-src')), `refused: ${refusals}`);
        assert.deepEqual(server.asked, [], 'the server was never reached');
        await context.close();
    } finally {
        await server.close();
    }
});
