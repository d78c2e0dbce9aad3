// How the page's game ends: the exit picture takes the scene away and offers a fresh game; an error escaping a
// handler shows its message in the scene's place and nothing more happens; a browser that cannot run the game, or
// runs no scripts, says so in Italian, and the page is never blank.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { click, lacks, launch, layoutPoints, onPage, openPage, pageAddress, state } from './support.mjs';

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

const centre = (name) => layoutPoints().elements.get(name);
const notice = (page) => page.locator('#avviso');

test('the exit picture ends the game: the scene goes, a line says so, and a link plays again afresh', async () => {
    const { context, page, problems } = await openPage(browser);
    await click(page, centre('Image3'));
    assert.equal((await state(page)).mosche, 1);
    await click(page, centre('Image9'));
    assert.equal(await page.locator('#scena').count(), 0, 'the scene is off the page');
    assert.equal(await notice(page).isVisible(), true);
    assert.match(await notice(page).textContent(), /^Il gioco è finito/);
    assert.equal((await state(page)).ended, true);
    // Nothing acts any more, not even where the scene was.
    await page.mouse.click(30, 480);
    assert.equal((await state(page)).mosche, 1);

    const again = page.getByRole('link', { name: 'Gioca ancora' });
    await Promise.all([page.waitForEvent('load'), again.click()]);
    await page.waitForSelector('#scena:not([hidden])');
    const fresh = await state(page);
    assert.equal(fresh.mosche, 0, 'a fresh game');
    assert.equal(fresh.ended, false);
    assert.deepEqual(problems, []);
    await context.close();
});

test('an error escaping a handler shows its message in place of the scene, and nothing more happens', async () => {
    const { context, page, problems } = await openPage(browser);
    await page.evaluate(() => window.contalinoTest.breakGenerator());
    await click(page, centre('Image3'));
    assert.equal(await page.locator('#scena').count(), 0);
    const text = await notice(page).textContent();
    assert.match(text, /^Il gioco si è fermato per un errore\./);
    assert.match(text, /arithmetic error/);
    const stopped = await state(page);
    assert.equal(stopped.ended, true);
    // The round stopped at its failing step: counted, never posed.
    assert.equal(stopped.mosche, 1);
    assert.equal(stopped.n1, 0);
    await page.mouse.click(30, 480);
    assert.deepEqual(await state(page), stopped);
    assert.deepEqual(problems, []);
    await context.close();
});

test('a browser without WebAssembly gets a clear Italian sentence', { skip: lacks('initScript') }, async () => {
    const context = await browser.newContext();
    await context.addInitScript(() => {
        delete window.WebAssembly;
    });
    const page = await context.newPage();
    await page.goto(pageAddress('contalino.html'));
    await notice(page).waitFor({ state: 'visible' });
    assert.match(await notice(page).textContent(), /browser più recente/);
    assert.equal(await page.locator('#scena').count(), 0);
    await context.close();
});

test('a browser that runs no scripts gets a clear Italian sentence', { skip: lacks('scriptsOff') }, async () => {
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(pageAddress('contalino.html'));
    const words = (await page.locator('body').innerText()).trim();
    assert.match(words, /JavaScript/);
    assert.match(words, /^Per giocare/);
    await context.close();
});

test('the page is the same game once more after a fresh load of the file', async () => {
    const { context, page, problems } = await openPage(browser);
    const at = await onPage(page, centre('Image3'));
    await page.mouse.click(at.x, at.y);
    await page.reload();
    await page.waitForSelector('#scena:not([hidden])');
    assert.equal((await state(page)).mosche, 0, 'nothing is kept between two loads');
    assert.deepEqual(problems, []);
    await context.close();
});
