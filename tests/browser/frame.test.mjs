// The page's first frame against the desktop game's own paint of the same state, at the scale and density the page
// is seen at: pictures, lines and the button face exact, text within a small tolerance; and the page around it.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
    TEXT_TOLERANCE, canvasBox, click, compareWithFrame, desktopFrames, lacks, launch, layoutPoints, openPage,
} from './support.mjs';

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

function assertLikeDesktop(difference, what) {
    assert.equal(difference.sizeMismatch, undefined, `${what}: ${difference.sizeMismatch}`);
    assert.equal(difference.outsideText, 0,
        `${what}: ${difference.outsideText} pixels outside the text differ, the first at ${difference.firstOutside}`);
    for (const text of difference.texts) {
        assert.ok(text.meanDifference <= TEXT_TOLERANCE,
            `${what}: the text at ${text.rect} differs by ${text.meanDifference.toFixed(2)} on average`);
    }
}

// The page at the scene's own size draws one scene pixel to one of its own; a page twice as large at a density of
// one shows the 2x copies as a density of two does; a small page on a dense screen, the 1x copies.
const views = [
    { what: 'a page of the scene\'s size', scale: 1, ratio: 1, desktopRatio: 1 },
    { what: 'a page of the scene\'s size on a dense screen', scale: 1, ratio: 2, desktopRatio: 2 },
    { what: 'a page twice the scene\'s size', scale: 2, ratio: 1, desktopRatio: 2 },
    { what: 'a page half the scene\'s size on a dense screen', scale: 0.5, ratio: 2, desktopRatio: 1 },
];

for (const view of views) {
    const skip = view.scale < 1 ? lacks('narrowPage') : undefined;
    test(`the first frame on ${view.what} is the desktop game's own paint`, { skip }, async () => {
        const { client } = layoutPoints();
        const [frame] = desktopFrames(view.desktopRatio, ['start']);
        const { context, page, problems } = await openPage(browser, {
            name: 'contalino.html', width: client.width * view.scale, height: client.height * view.scale,
            ratio: view.ratio,
        });
        const box = await canvasBox(page);
        assert.deepEqual([box.cssWidth, box.cssHeight, box.left, box.top],
            [client.width * view.scale, client.height * view.scale, 0, 0]);
        assertLikeDesktop(await compareWithFrame(page, frame), view.what);
        assert.equal(await page.evaluate(() => document.title.replace(/\u00a0/g, ' ')), frame.caption);
        assert.deepEqual(problems, []);
        await context.close();
    });
}

test('the scene fills a page of another shape, keeping its proportions, centred on a plain dark background',
    async () => {
        const { client } = layoutPoints();
        const { context, page, problems } = await openPage(browser, { width: 1920, height: 1080 });
        const box = await canvasBox(page);
        const scale = Math.min(1920 / client.width, 1080 / client.height);
        assert.ok(Math.abs(box.cssHeight - client.height * scale) < 1, `height ${box.cssHeight}`);
        assert.ok(Math.abs(box.cssWidth / box.cssHeight - client.width / client.height) < 0.01);
        assert.ok(Math.abs(box.left - (1920 - box.cssWidth) / 2) <= 1 && box.top <= 1, `at ${box.left}, ${box.top}`);
        const edge = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
        assert.match(edge, /^rgb\((\d{1,2}), (\d{1,2}), (\d{1,2})\)$/, `a dark background, not ${edge}`);
        assert.deepEqual(problems, []);
        await context.close();
    });

test('a resize or a rotation draws the scene at once at the new size', async () => {
    const { client } = layoutPoints();
    const { context, page, problems } = await openPage(browser, {
        width: client.width, height: client.height, touch: true, ratio: 2,
    });
    // Every copy made ready, as it is soon after the first frame on a dense screen.
    await page.waitForFunction(() => window.contalinoTest.copiesDecoded() === window.contalinoTest.copiesHeld().all);
    const [frame] = desktopFrames(1, ['start']);
    // The browser sizes the page, then takes its next frame: the resize comes first in it, the animation frame after.
    const nextFrame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    // Turned on its side, then to half the size: the dense screen's ratio of 2 over a scale of a half is 1.
    await page.setViewportSize({ width: client.height, height: client.width });
    await nextFrame();
    const turned = await canvasBox(page);
    assert.ok(Math.abs(turned.cssWidth - client.height) < 1, `width ${turned.cssWidth} on a page turned on its side`);
    if (lacks('narrowPage')) {
        // Back to the scene's own size, where the dense screen shows the 2x copies.
        await page.setViewportSize({ width: client.width, height: client.height });
        await nextFrame();
        assertLikeDesktop(await compareWithFrame(page, desktopFrames(2, ['start'])[0]), 'after the resize');
    } else {
        await page.setViewportSize({ width: client.width / 2, height: client.height / 2 });
        await nextFrame();
        assertLikeDesktop(await compareWithFrame(page, frame), 'after the resize');
    }
    assert.deepEqual(problems, []);
    await context.close();
});

test('a plain screen never makes the sharper copies ready; a move to a dense one shows them once they are',
    { skip: lacks('cdp') }, async () => {
        const { client } = layoutPoints();
        const { context, page, problems } = await openPage(browser, { width: client.width, height: client.height });
        const decoded = () => page.evaluate(() => window.contalinoTest.copiesDecoded());
        const held = await page.evaluate(() => window.contalinoTest.copiesHeld());
        await page.waitForFunction((first) => window.contalinoTest.copiesDecoded() === first, held.first);
        // A round, and time enough for the page to make ready all it would.
        await click(page, layoutPoints().elements.get('Image3'));
        await page.waitForTimeout(1500);
        assert.equal(await decoded(), held.first, 'only the copies of the smallest scale are decoded');

        // The window moved to a screen of twice the density.
        const session = await context.newCDPSession(page);
        await session.send('Emulation.setDeviceMetricsOverride',
            { width: client.width, height: client.height, deviceScaleFactor: 2, mobile: false });
        // The browser tells the page of its new screen by a resize; the emulated move alone tells it nothing. Until
        // the sharper copies are ready, the canvas keeps its last frame rather than showing a blank one.
        const widthAtOnce = await page.evaluate(() => {
            window.dispatchEvent(new Event('resize'));
            return document.getElementById('scena').width;
        });
        assert.equal(widthAtOnce, client.width, 'the last frame stays while the sharper copies are made ready');
        await page.waitForFunction((all) => window.contalinoTest.copiesDecoded() === all, held.all);
        await page.waitForFunction((width) => document.getElementById('scena').width === width, 2 * client.width);
        const box = await canvasBox(page);
        assert.equal(box.canvasWidth, 2 * client.width, 'the canvas holds the dense screen\'s pixels');
        assert.equal(await page.evaluate(() => window.contalinoTest.pixelsStale()), 0,
            'the scene was painted whole with the sharper copies');
        assert.deepEqual(problems, []);
        await context.close();
    });
