// The page on a tablet: the scene letterboxed in portrait as in landscape and following a rotation without a
// reload; no zoom lock in the viewport, the page's own means keeping the game from zooming, scrolling, selecting or
// showing a callout; and one click path, whatever a second finger or a palm does while a finger presses.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { canvasBox, lacks, launch, layoutPoints, onPage, openPage, state } from './support.mjs';

const TABLET = { width: 768, height: 1024 }; // a tablet's page in portrait, at a density of 2

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

const centre = (name) => layoutPoints().elements.get(name);

// The scene's box as wide as the page in portrait, as high in landscape, its proportions kept, centred.
function assertLetterboxed(box, page) {
    const { client } = layoutPoints();
    const scale = Math.min(page.width / client.width, page.height / client.height);
    assert.ok(Math.abs(box.cssWidth - client.width * scale) <= 1, `width ${box.cssWidth} on ${page.width}`);
    assert.ok(Math.abs(box.cssHeight - client.height * scale) <= 1, `height ${box.cssHeight} on ${page.height}`);
    assert.ok(Math.abs(box.left - (page.width - box.cssWidth) / 2) <= 1, `left ${box.left}`);
    assert.ok(Math.abs(box.top - (page.height - box.cssHeight) / 2) <= 1, `top ${box.top}`);
}

test('portrait and landscape are letterboxed, and a rotation is followed without a reload', async () => {
    const { context, page, problems } = await openPage(browser, { ...TABLET, ratio: 2, touch: true });
    assertLetterboxed(await canvasBox(page), TABLET);
    await page.evaluate(() => { window.sameDocument = true; });
    const turned = { width: TABLET.height, height: TABLET.width };
    await page.setViewportSize(turned);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    assertLetterboxed(await canvasBox(page), turned);
    assert.equal(await page.evaluate(() => window.sameDocument), true, 'no reload');
    assert.equal(await page.evaluate(() => window.contalinoTest.pixelsStale()), 0, 'the scene drawn afresh');
    await page.setViewportSize(TABLET);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    assertLetterboxed(await canvasBox(page), TABLET);
    assert.deepEqual(problems, []);
    await context.close();
});

test('the viewport does not lock zoom; the page itself keeps the game from zooming, scrolling and selecting',
    async () => {
        const { context, page, problems } = await openPage(browser, { ...TABLET, ratio: 2, touch: true });
        const viewport = await page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
        assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/, viewport);
        const styles = await page.evaluate(() => ['html', 'body', '#scena'].map((selector) => {
            const style = getComputedStyle(document.querySelector(selector));
            return {
                selector,
                touchAction: style.touchAction,
                userSelect: style.userSelect || style.webkitUserSelect,
                overscroll: style.overscrollBehaviorY,
                // Only the engines that show a callout know the property.
                callout: CSS.supports('-webkit-touch-callout', 'none') ? style.webkitTouchCallout : 'none',
            };
        }));
        for (const style of styles) {
            assert.deepEqual(style, { selector: style.selector, touchAction: 'none', userSelect: 'none',
                overscroll: style.selector === '#scena' ? style.overscroll : 'none', callout: 'none' });
        }
        // A long press selects nothing, and the page never scrolls.
        const at = await onPage(page, centre('Label27'));
        await page.mouse.move(at.x, at.y);
        await page.mouse.down();
        await page.waitForTimeout(800);
        await page.mouse.up();
        await page.mouse.wheel(0, 400);
        assert.deepEqual(await page.evaluate(() => [String(window.getSelection()), window.scrollX, window.scrollY]),
            ['', 0, 0]);
        assert.deepEqual(problems, []);
        await context.close();
    });

test('a second finger or a palm while a finger presses makes no second click', { skip: lacks('touch') ?? lacks('cdp') },
    async () => {
        const { context, page, problems } = await openPage(browser, { ...TABLET, ratio: 2, touch: true });
        const touch = await context.newCDPSession(page);
        const send = (type, points) => touch.send('Input.dispatchTouchEvent', { type, touchPoints: points });
        const finger = async (name, id) => ({ ...(await onPage(page, centre(name))), id });
        // A round starts with one tap; the numbers wait.
        const start = await finger('Image3', 0);
        await send('touchStart', [start]);
        await send('touchEnd', []);
        const round = await state(page);
        assert.equal(round.mosche, 1);
        // A finger on the answer; a palm comes down on another number and lifts; then the finger lifts.
        const answer = await finger(`Label${round.somma + 1}`, 0);
        const palm = await finger(`Label${((round.somma + 7) % 21) + 1}`, 1);
        await send('touchStart', [answer]);
        await send('touchStart', [answer, palm]);
        await send('touchEnd', [answer]);
        await send('touchEnd', []);
        let shown = await state(page);
        assert.equal(shown.cattura, 1, 'the finger answered');
        assert.equal(shown.element.get('Label26').caption, String(round.somma));
        // A palm first, then a finger on the start picture: the palm's press is the one click path.
        await send('touchStart', [{ ...palm, id: 2 }]);
        await send('touchStart', [{ ...palm, id: 2 }, { ...start, id: 3 }]);
        await send('touchEnd', [{ ...palm, id: 2 }]);
        await send('touchEnd', []);
        shown = await state(page);
        assert.equal(shown.mosche, 1, 'no round from the second finger');
        assert.deepEqual(problems, []);
        await context.close();
    });
