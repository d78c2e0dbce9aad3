// The page by keys alone and as assistive technology sees it: whole rounds played with Tab, the arrows, Enter and
// the space bar, each frame held to the desktop game's own paint of the same keys (the focus ring included); the
// buttons over the scene with their names and states, the browser's focus on the game's, the news told after each
// click, and a button's own action as a click.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
    TEXT_TOLERANCE, click, compareWithFrame, desktopFrames, launch, layoutPoints, openPage, state,
} from './support.mjs';

const DAY = Date.UTC(2026, 11, 14); // the rounds' day, at midnight; the page's time zone is UTC
const MOMENTS = [36000.25, 52003.75]; // the moments of the day at which the rounds start
const START = 'PRONTI PER LA CATTURA!';
const EXIT = 'SONO STANCO! VADO A DORMIRE!';
const PAGE_KEYS = { Tab: 'Tab', BackTab: 'Shift+Tab', Left: 'ArrowLeft', Right: 'ArrowRight', Enter: 'Enter',
    Space: 'Space' };

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

// Two rounds by keys: the first answered right, the second wrong; the ring taken away by the pointer at the end.
let chosen = null;
function script() {
    if (chosen) {
        return chosen;
    }
    const steps = ['start', 'key:Tab'];
    MOMENTS.forEach((moment, round) => {
        steps.push(`time:${moment}`, 'key:Enter');
        const posed = desktopFrames(1, steps).at(-1).state;
        const answer = round === 0 ? posed.somma : (posed.somma + 3) % 21;
        for (let k = 0; k < answer; ++k) {
            steps.push('key:Right');
        }
        steps.push(answer % 2 === 0 ? 'key:Space' : 'key:Enter');
    });
    steps.push('key:BackTab', 'water');
    chosen = steps;
    return chosen;
}

async function play(page, step) {
    const [kind, value] = step.split(':');
    if (kind === 'time') {
        await page.clock.setFixedTime(DAY + Number(value) * 1000);
    } else if (kind === 'key') {
        await page.keyboard.press(PAGE_KEYS[value]);
    } else if (kind === 'water') {
        await click(page, { x: 300, y: 60 });
    }
}

// The buttons over the scene, in the order assistive technology reads them.
function buttons(page) {
    return page.evaluate(() => Array.from(document.querySelectorAll('#pulsanti button'), (button) => ({
        name: button.getAttribute('aria-label'),
        place: Number(button.dataset.place),
        disabled: button.disabled,
        focused: document.activeElement === button,
    })));
}

const announced = (page) => page.evaluate(() => document.getElementById('annuncio').textContent.trim());

for (const ratio of [1, 2]) {
    test(`two rounds by keys alone at ratio ${ratio} show what the desktop game shows, ring and all`, async () => {
        const steps = script();
        const frames = desktopFrames(ratio, steps);
        const { context, page, problems } = await openPage(browser, { ratio });
        let ringSeen = false;
        for (const [i, step] of steps.entries()) {
            await play(page, step);
            const difference = await compareWithFrame(page, frames[i]);
            assert.equal(difference.outsideText, 0, `after ${step} (step ${i}): ${difference.outsideText} pixels `
                + `outside the text differ, the first at ${difference.firstOutside}`);
            for (const text of difference.texts) {
                assert.ok(text.meanDifference <= TEXT_TOLERANCE, `after ${step}: the text at ${text.rect} differs`);
            }
            const shown = await state(page);
            ringSeen ||= shown.ring;
            for (const variable of ['n1', 'n2', 'somma', 'mosche', 'cattura']) {
                assert.equal(shown[variable], frames[i].state[variable], `${variable} after ${step}`);
            }
            // The browser's focus is on the button of the game's focus.
            const focused = (await buttons(page)).filter((button) => button.focused).map((button) => button.place);
            assert.deepEqual(focused, shown.focus >= 0 ? [shown.focus] : [], `the browser's focus after ${step}`);
        }
        assert.ok(ringSeen, 'the keys showed the ring');
        const final = await state(page);
        assert.equal(final.mosche, 2);
        assert.equal(final.cattura, 1);
        assert.equal(final.ring, false, 'the pointer took the ring away');
        assert.deepEqual(problems, []);
        await context.close();
    });
}

test('the buttons carry the elements\' names and states, and the news is told after each click', async () => {
    const { context, page, problems } = await openPage(browser);
    const names = ['PRONTI PER LA CATTURA!', ...Array.from({ length: 21 }, (_, k) => String(k)), EXIT];
    let shown = await buttons(page);
    assert.deepEqual(shown.map((button) => button.name), names);
    assert.deepEqual(shown.map((button) => button.disabled), [false, ...Array(21).fill(true), false]);
    assert.equal(await page.evaluate(() => document.getElementById('scena').getAttribute('role')), 'img');
    assert.equal(await page.evaluate(() => document.getElementById('scena').getAttribute('aria-label')),
        'Contalino: sottrazioni sulla linea dei numeri');
    assert.equal(await page.evaluate(() => document.getElementById('annuncio').getAttribute('role')), 'status');

    // Each button lies over its element.
    const boxes = await page.evaluate(() => Array.from(document.querySelectorAll('#pulsanti button'), (button) => {
        const box = button.getBoundingClientRect();
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }));
    const elements = layoutPoints().elements;
    const expectedCentres = ['Image3', ...Array.from({ length: 21 }, (_, k) => `Label${k + 1}`), 'Image9']
        .map((name) => elements.get(name));
    for (const [i, box] of boxes.entries()) {
        assert.ok(Math.abs(box.x - expectedCentres[i].x) <= 1 && Math.abs(box.y - expectedCentres[i].y) <= 1,
            `${names[i]} lies at ${box.x}, ${box.y}`);
    }

    // A round by the mouse: the news of the subtraction, the numbers enabled, the start at rest.
    await page.clock.setFixedTime(DAY + MOMENTS[0] * 1000);
    await click(page, elements.get('Image3'));
    const round = await state(page);
    assert.equal(await announced(page), `${round.n1} - ${round.n2}`);
    shown = await buttons(page);
    assert.deepEqual(shown.map((button) => button.disabled), [true, ...Array(21).fill(false), false]);
    // A wrong answer: the sign shown as not equal, then the score line.
    const wrong = (round.somma + 1) % 21;
    await click(page, elements.get(`Label${wrong + 1}`));
    assert.equal(await announced(page), `${round.n1} - ${round.n2} \u2260 ${wrong}. PESCIOLINI CATTURATI: SU 1`);
    assert.deepEqual(problems, []);
    await context.close();
});

test('a button\'s own action, as a screen reader or a switch makes it, is one click', async () => {
    const { context, page, problems } = await openPage(browser);
    await page.clock.setFixedTime(DAY + MOMENTS[1] * 1000);
    const press = (name) => page.evaluate((label) => {
        document.querySelector(`#pulsanti button[aria-label="${label}"]`).click();
    }, name);
    await press(START);
    let shown = await state(page);
    assert.equal(shown.mosche, 1);
    await press(String(shown.somma));
    shown = await state(page);
    assert.equal(shown.cattura, 1);
    assert.match(await announced(page), /^\d+ - \d+ = \d+\. PESCIOLINI CATTURATI: 1 SU 1$/);
    // The focus is back on the start picture; Enter and the space bar on a focused button click once, not twice.
    assert.equal((await state(page)).focus, 0);
    await page.keyboard.press('Enter');
    assert.equal((await state(page)).mosche, 2);
    await page.keyboard.press('Space');
    assert.equal((await state(page)).mosche, 2, 'the space bar on a number answers, it starts no round');
    assert.equal((await state(page)).element.get('Image3').enabled, true);
    await press(EXIT);
    assert.equal((await state(page)).ended, true);
    assert.deepEqual(problems, []);
    await context.close();
});
