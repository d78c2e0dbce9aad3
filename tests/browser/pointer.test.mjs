// The pointer over the page: the hand over the elements that act now and the crosshair elsewhere, as on the desktop,
// its copy for the screen's density and its hotspot on the fingertip; the tooltips as real text of the page after the
// usual delay, gone when the pointer leaves the element or presses.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { click, launch, layoutPoints, onPage, openPage, state } from './support.mjs';

const TOOLTIP_DELAY_MS = 700;
const manifest = JSON.parse(readFileSync(process.env.CONTALINO_ART_MANIFEST, 'utf8'));
const hand = manifest.pictures.find((picture) => 'hotspot' in picture);

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

const centre = (name) => layoutPoints().elements.get(name);

async function hover(page, name) {
    const at = await onPage(page, name ? centre(name) : { x: 400, y: 150 });
    await page.mouse.move(at.x, at.y);
}

const cursor = (page) => page.evaluate(() => document.getElementById('scena').style.cursor);

// The cursor's picture as the page shows it: its bytes, its resolution and its hotspot.
function handOf(style) {
    const found = style.match(/url\("data:image\/png;base64,([^"]+)"\)( (\d)x\))? (\d+) (\d+), crosshair$/);
    assert.ok(found, `a cursor made from a picture, not ${style.slice(0, 60)}`);
    return { bytes: Buffer.from(found[1], 'base64'), scale: Number(found[3] ?? 1), x: Number(found[4]),
        y: Number(found[5]) };
}

for (const ratio of [1, 2]) {
    test(`the hand shows where the elements act now, at ratio ${ratio}, and the crosshair elsewhere`, async () => {
        const { context, page, problems } = await openPage(browser, { ratio });
        const before = [['Image3', true], ['Image9', true], ['Label6', false], ['Image1(20)', false],
            ['Image4', false], ['Label27', false], ['Image10', false], [null, false]];
        for (const [element, showsHand] of before) {
            await hover(page, element);
            const style = await cursor(page);
            assert.equal(style !== 'crosshair', showsHand, `over ${element ?? 'the background'}: ${style.slice(0, 40)}`);
            if (showsHand) {
                const shown = handOf(style);
                assert.equal(shown.scale, ratio === 1 ? 1 : 2);
                assert.deepEqual([shown.x, shown.y], hand.hotspot, 'the hotspot on the fingertip');
                // The picture is the hand's own copy for the density: its width is the hand's at that scale.
                assert.equal(shown.bytes.readUInt32BE(16), hand.size[0] * shown.scale);
            }
        }
        await click(page, centre('Image3'));
        const round = await state(page);
        for (const [element, showsHand] of [['Image3', false], ['Label6', true], ['Label21', true],
            [`Image2(${round.somma})`, false]]) {
            await hover(page, element);
            assert.equal((await cursor(page)) !== 'crosshair', showsHand, `in a round, over ${element}`);
        }
        assert.deepEqual(problems, []);
        await context.close();
    });
}

test('tooltips show their texts after the usual delay, as real text of the page', async () => {
    const { context, page, problems } = await openPage(browser);
    const tip = page.locator('[role="tooltip"]');
    const expected = [['Image3', 'PRONTI PER LA CATTURA!'], ['Image9', 'SONO STANCO! VADO A DORMIRE!'],
        ['Image4', '!!!!!!!!'], ['Image1(20)', 'ORA TI CATTURO!']];
    for (const [element, text] of expected) {
        await hover(page, element);
        await page.waitForTimeout(TOOLTIP_DELAY_MS / 2);
        assert.equal(await tip.isVisible(), false, `no tip yet over ${element}`);
        await tip.waitFor({ state: 'visible', timeout: TOOLTIP_DELAY_MS * 3 });
        assert.equal(await tip.textContent(), text);
        // The tip lies near the pointer, within the page.
        const box = await tip.boundingBox();
        const at = await onPage(page, centre(element));
        const reach = 40;
        assert.ok(box.x <= at.x + reach && box.x + box.width >= at.x - reach && Math.abs(box.y - at.y) < reach,
            `near the pointer: ${box.x}, ${box.y}`);
        assert.ok(box.x >= 0 && box.x + box.width <= layoutPoints().client.width, 'within the page');
    }
    // Gone when the pointer leaves the element.
    await hover(page, null);
    assert.equal(await tip.isVisible(), false);
    // None over labels, decorations or the bare background.
    for (const element of ['Label6', 'Label27', 'Image10', null]) {
        await hover(page, element);
        await page.waitForTimeout(TOOLTIP_DELAY_MS * 1.5);
        assert.equal(await tip.isVisible(), false, `no tip over ${element}`);
    }
    // Gone when a button is pressed; the wrong answer's face has its own.
    await hover(page, 'Image3');
    await tip.waitFor({ state: 'visible' });
    await page.mouse.down();
    assert.equal(await tip.isVisible(), false, 'a press sends the tip away');
    await page.mouse.up();
    const round = await state(page);
    await click(page, centre(`Label${((round.somma + 1) % 21) + 1}`));
    await hover(page, 'Image5');
    await tip.waitFor({ state: 'visible' });
    assert.equal(await tip.textContent(), 'OH,NO! MI È SCAPPATO!');
    assert.deepEqual(problems, []);
    await context.close();
});
