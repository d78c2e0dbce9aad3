// A seeded storm of pointer events over the page (mouse and touch, clicks, double clicks, drags, other buttons, the
// wheel, keys that move the focus and click, the pointer leaving, resizes), with the game's invariants checked as it
// goes, the canvas (the focus ring included) held to a fresh paint of the whole scene, and every end of the game met
// by a fresh load.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { canvasBox, lacks, launch, layoutPoints, openPage, state } from './support.mjs';

const SEED = Number(process.env.CONTALINO_STORM_SEED ?? 1);
const EVENTS = 10_000; // pointer events, at the least
const CHECK_EVERY = 20; // actions between two checks of the invariants
const PAINT_CHECK_EVERY = 300; // actions between two comparisons with a fresh paint
const POSITIONS = 21; // the numbers 0..20
const SIZES = [[792, 566], [1024, 768], [600, 900], [1280, 720]];

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

// A small seeded generator (mulberry32): the same seed, the same storm.
function generator(seed) {
    let a = seed >>> 0;
    return () => {
        a = (a + 0x6d2b79f5) >>> 0;
        let t = a;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const range = (n) => Array.from({ length: n }, (_, i) => i);

// What the game's state must always be.
function checkInvariants(shown, previous, where) {
    const element = (name) => shown.element.get(name);
    const label = (k) => element(`Label${k + 1}`);
    const message = (text) => `${text} (${where})`;
    const numbersOn = label(0).enabled;
    assert.ok(range(POSITIONS).every((k) => label(k).enabled === numbersOn), message('the numbers share one state'));
    assert.equal(element('Image3').enabled, !numbersOn, message('the start picture acts exactly when numbers rest'));
    const hunters = range(POSITIONS).filter((k) => element(`Image1(${k})`).visible);
    const fish = range(POSITIONS).filter((k) => element(`Image2(${k})`).visible);
    const faces = ['Image4', 'Image5', 'Image6'].filter((name) => element(name).visible);
    assert.equal(hunters.length, 1, message(`one hunter, not ${hunters}`));
    assert.equal(faces.length, 1, message(`one face, not ${faces}`));
    assert.ok(Number.isInteger(shown.mosche) && Number.isInteger(shown.cattura), message('whole counters'));
    assert.ok(shown.cattura <= shown.mosche, message('no more catches than rounds'));
    assert.ok(shown.mosche >= previous.mosche && shown.cattura >= previous.cattura, message('counters only grow'));
    assert.equal(element('Label29').caption, shown.cattura === 0 ? '' : String(shown.cattura), message('catches'));
    assert.equal(element('Label31').caption, shown.mosche === 0 ? '' : String(shown.mosche), message('rounds'));
    assert.ok(element('Image9').visible && element('Image9').enabled, message('the exit picture always acts'));
    if (shown.mosche === 0) {
        assert.deepEqual(hunters, [20], message('before the first round the hunter stands on 20'));
        assert.deepEqual(fish, [], message('no fish before the first round'));
        assert.equal(numbersOn, false, message('the numbers rest before the first round'));
        assert.equal(element('Label23').visible, false);
        assert.deepEqual(faces, ['Image4']);
        assert.ok(!element('Image7').visible && !element('Image8').visible, message('no sign before the first round'));
        return;
    }
    const { n1, n2, somma } = shown;
    assert.ok(n1 >= 1 && n1 <= 20 && n2 >= 0 && n2 <= Math.min(n1, 19) && somma === n1 - n2, message('the problem'));
    assert.deepEqual(fish, [somma], message('the fish waits above the result'));
    assert.equal(element('Label22').caption, String(n1));
    assert.equal(element('Label24').caption, String(n2));
    assert.equal(element('Label23').visible, true);
    const signs = ['Image7', 'Image8'].filter((name) => element(name).visible);
    assert.equal(signs.length, 1, message(`one sign, not ${signs}`));
    if (numbersOn) {
        assert.deepEqual(hunters, [n1], message('the hunter stands on n1 while the answer is awaited'));
        assert.deepEqual([faces, signs], [['Image4'], ['Image7']], message('waiting'));
        assert.equal(element('Label26').caption, '', message('no answer yet'));
        return;
    }
    const answer = hunters[0];
    assert.equal(element('Label26').caption, String(answer), message('the answer after the sign'));
    const right = answer === somma;
    assert.deepEqual([faces, signs], right ? [['Image6'], ['Image7']] : [['Image5'], ['Image8']],
        message(`the outcome of ${answer} for ${n1} - ${n2}`));
}

test(`a storm of ${EVENTS} pointer events keeps the game whole (seed ${SEED})`, async () => {
    const random = generator(SEED);
    const pick = (items) => items[Math.floor(random() * items.length)];
    const { client, elements } = layoutPoints();
    const names = Array.from(elements.keys());
    const numbers = range(POSITIONS).map((k) => `Label${k + 1}`);
    const { context, page, problems } = await openPage(browser, { touch: true });

    // Somewhere to point at: mostly where the game acts, sometimes anywhere, a little beyond the scene too.
    const target = () => {
        const roll = random();
        if (roll < 0.25) {
            return elements.get('Image3');
        }
        if (roll < 0.6) {
            return elements.get(pick(numbers));
        }
        if (roll < 0.8) {
            return elements.get(pick(names));
        }
        return { x: Math.floor(random() * (client.width + 40)) - 20, y: Math.floor(random() * (client.height + 40)) - 20 };
    };
    // The canvas's place, taken anew after every resize and load.
    let box = await canvasBox(page);
    let viewport = { width: 792, height: 566 };
    // Where the engine's driver cannot point beyond the page, a point beyond it is taken to the nearest edge.
    const within = (point) => (lacks('pointerOutside') ? {
        x: Math.min(Math.max(point.x, 0), viewport.width - 1), y: Math.min(Math.max(point.y, 0), viewport.height - 1),
    } : point);
    const at = (pixel) => {
        if (box === null) {
            return within(pixel);
        }
        const scale = box.cssWidth / client.width;
        return within({ x: box.left + (pixel.x + 0.5) * scale, y: box.top + (pixel.y + 0.5) * scale });
    };

    let events = 0;
    let actions = 0;
    let loads = 1;
    let loadTime = await page.evaluate(() => performance.timeOrigin);
    // A fresh load of the page: a fresh game, whose counters start afresh.
    const freshGame = async () => {
        box = await canvasBox(page);
        loadTime = await page.evaluate(() => performance.timeOrigin);
        ++loads;
        previous = { mosche: 0, cattura: 0 };
    };
    let previous = { mosche: 0, cattura: 0 };
    const actionsOf = [
        [0.31, async () => { const p = at(target()); await page.mouse.move(p.x, p.y); events += 1; }],
        [0.25, async () => {
            const p = at(target());
            await page.mouse.move(p.x, p.y);
            await page.mouse.down();
            await page.mouse.up();
            events += 3;
        }],
        [0.05, async () => { const p = at(target()); await page.mouse.dblclick(p.x, p.y); events += 5; }],
        [0.05, async () => {
            const from = at(target());
            const to = at(target());
            await page.mouse.move(from.x, from.y);
            await page.mouse.down();
            await page.mouse.move(to.x, to.y, { steps: 3 });
            await page.mouse.up();
            events += 6;
        }],
        [0.12, async () => {
            // A tap; where the engine's driver sends no real touch, a click of the mouse in its place.
            const p = at(target());
            await (lacks('touch') ? page.mouse.click(p.x, p.y) : page.touchscreen.tap(p.x, p.y));
            events += 2;
        }],
        [0.04, async () => {
            const p = at(target());
            await page.mouse.click(p.x, p.y, { button: pick(['right', 'middle']) });
            events += 3;
        }],
        [0.04, async () => { await page.mouse.wheel(0, random() < 0.5 ? 120 : -120); events += 1; }],
        [0.08, async () => {
            await page.keyboard.press(pick(['Enter', 'Space', 'Escape', 'Tab', 'Shift+Tab', '7', 'ArrowLeft',
                'ArrowRight', 'ArrowRight', 'Control+Enter', 'a']));
        }],
        [0.05, async () => { const p = within({ x: -5, y: -5 }); await page.mouse.move(p.x, p.y); events += 1; }],
        [0.01, async () => {
            const [width, height] = pick(SIZES);
            await page.setViewportSize({ width, height });
            viewport = { width, height };
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
            box = await canvasBox(page);
        }],
    ];
    const act = () => {
        let roll = random();
        for (const [weight, action] of actionsOf) {
            roll -= weight;
            if (roll < 0) {
                return action();
            }
        }
        return actionsOf[0][1]();
    };

    while (events < EVENTS) {
        await act();
        ++actions;
        if (actions % CHECK_EVERY !== 0) {
            continue;
        }
        const where = `seed ${SEED}, action ${actions}, event ${events}, load ${loads}`;
        let shown;
        try {
            shown = await state(page);
        } catch (error) {
            // Once the game has ended a key may follow the page's own link and play again: a fresh load, caught while
            // it navigates, or once the fresh page is there but before its test hook is.
            const origin = await page.evaluate(() => performance.timeOrigin).catch(() => null);
            assert.ok(/navigation/.test(error.message) || origin !== loadTime, `${where}: ${error.message}`);
            await page.waitForSelector('#scena:not([hidden])');
            await freshGame();
            continue;
        }
        if (await page.evaluate(() => performance.timeOrigin) !== loadTime) {
            // A key followed the page's own link after an end, and the page had loaded again by now.
            await freshGame();
        }
        if (shown.ended) {
            // The exit picture was hit: the scene is gone, and a fresh load starts a fresh game.
            assert.equal(await page.locator('#scena').count(), 0, where);
            await page.reload();
            await page.waitForSelector('#scena:not([hidden])');
            await freshGame();
            continue;
        }
        checkInvariants(shown, previous, where);
        // The keyboard focus rests only on what acts now, and the browser's focus is on its button.
        if (shown.focus >= 0) {
            const focused = shown.elements[shown.focus];
            assert.ok(focused.enabled && focused.visible, `the focus rests on ${focused.name} (${where})`);
            assert.equal(await page.evaluate(() => Number(document.activeElement?.dataset?.place ?? -1)),
                shown.focus, `the browser's focus (${where})`);
        }
        previous = shown;
        if (actions % PAINT_CHECK_EVERY === 0) {
            assert.ok((await canvasBox(page)).canvasWidth > 0, where);
            assert.equal(await page.evaluate(() => window.contalinoTest.pixelsStale()), 0,
                `the canvas differs from a fresh paint (${where})`);
        }
    }
    assert.deepEqual(problems, []);
    console.log(`storm: ${events} pointer events in ${actions} actions over ${loads} loads (seed ${SEED})`);
    await context.close();
});
