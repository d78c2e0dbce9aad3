// Whole rounds played on the page with real pointer events, read back from what the page shows: after every click
// the canvas is held to the desktop game's own paint of the same round, posed at the same moment of the day; and the
// touch screen, where a tap is one click and a double tap neither zooms nor acts twice.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
    TEXT_TOLERANCE, click, compareWithFrame, desktopFrames, lacks, launch, layoutPoints, onPage, openPage, state, tap,
} from './support.mjs';

const DAY = Date.UTC(2026, 11, 14); // the rounds' day, at midnight; the page's time zone is UTC
// The moments of the day, in seconds, at which the rounds start: each seeds its round's problem.
const MOMENTS = [36000.25, 36011.5, 52003.75, 70123.5, 1000.125];

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

const centre = (name) => layoutPoints().elements.get(name);
const numberLabel = (k) => `Label${k + 1}`;

// The answers to the rounds, chosen once the desktop game has posed each: right, wrong, 0, the hunter's own number,
// and 20.
let chosen = null;
function script() {
    chosen ??= chooseAnswers();
    return chosen;
}

function chooseAnswers() {
    const choices = [
        (round) => round.somma,
        (round) => (round.somma + 1) % 21,
        () => 0,
        (round) => round.n1,
        () => 20,
    ];
    const steps = ['start'];
    MOMENTS.forEach((moment, i) => {
        steps.push(`round:${moment}`);
        const frames = desktopFrames(1, steps);
        steps.push(`answer:${choices[i % choices.length](frames.at(-1).state)}`);
    });
    return steps;
}

function assertLikeDesktop(difference, what) {
    assert.equal(difference.outsideText, 0,
        `${what}: ${difference.outsideText} pixels outside the text differ, the first at ${difference.firstOutside}`);
    for (const text of difference.texts) {
        assert.ok(text.meanDifference <= TEXT_TOLERANCE,
            `${what}: the text at ${text.rect} differs by ${text.meanDifference.toFixed(2)} on average`);
    }
}

async function play(page, step, pointer) {
    const [kind, value] = step.split(':');
    if (kind === 'round') {
        await page.clock.setFixedTime(DAY + Number(value) * 1000);
        await pointer(page, centre('Image3'));
    } else if (kind === 'answer') {
        await pointer(page, centre(numberLabel(Number(value))));
    }
}

for (const ratio of [1, 2]) {
    test(`five rounds with the mouse at ratio ${ratio} show what the desktop game shows`, async () => {
        const steps = script();
        const frames = desktopFrames(ratio, steps);
        const { context, page, problems } = await openPage(browser, { ratio });
        for (const [i, step] of steps.entries()) {
            await play(page, step, click);
            assertLikeDesktop(await compareWithFrame(page, frames[i]), `after ${steps.slice(0, i + 1).join(' ')}`);
            const shown = await state(page);
            for (const variable of ['n1', 'n2', 'somma', 'mosche', 'cattura']) {
                assert.equal(shown[variable], frames[i].state[variable], `${variable} after ${step}`);
            }
        }
        const final = await state(page);
        assert.equal(final.mosche, MOMENTS.length);
        assert.ok(final.cattura >= 1 && final.cattura < MOMENTS.length, `caught ${final.cattura}`);
        assert.deepEqual(problems, []);
        await context.close();
    });
}

test('a tap is one click, and a double tap neither zooms nor acts twice', { skip: lacks('touch') }, async () => {
    const { context, page, problems } = await openPage(browser, { touch: true, ratio: 2 });
    await page.clock.setFixedTime(DAY + MOMENTS[0] * 1000);
    await tap(page, centre('Image3'));
    let shown = await state(page);
    assert.equal(shown.mosche, 1, 'one tap, one round');
    assert.equal(shown.element.get('Image3').enabled, false);

    // A double tap on the answer: the first tap answers, the second finds the numbers at rest.
    const answer = shown.somma;
    await tap(page, centre(numberLabel(answer)));
    await tap(page, centre(numberLabel(answer)));
    shown = await state(page);
    assert.equal(shown.cattura, 1);
    assert.equal(shown.element.get('Label26').caption, String(answer));
    // A double tap on the start picture: one round, and the numbers wait for their answer.
    await tap(page, centre('Image3'));
    await tap(page, centre('Image3'));
    shown = await state(page);
    assert.equal(shown.mosche, 2);
    assert.equal(shown.element.get('Label1').enabled, true);
    assert.equal(await page.evaluate(() => window.visualViewport.scale), 1, 'the page did not zoom');
    const scroll = await page.evaluate(() => [window.scrollX, window.scrollY]);
    assert.deepEqual(scroll, [0, 0]);
    assert.deepEqual(problems, []);
    await context.close();
});

test('a press on one element and a release on another click nothing, as on the desktop', async () => {
    const { context, page, problems } = await openPage(browser);
    const from = await onPage(page, centre('Image3'));
    const to = await onPage(page, centre('Label6'));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y);
    await page.mouse.up();
    assert.equal((await state(page)).mosche, 0);
    // The right button and the middle one do nothing.
    for (const button of ['right', 'middle']) {
        await page.mouse.click(from.x, from.y, { button });
    }
    assert.equal((await state(page)).mosche, 0);
    // Enter and the space bar click nothing before a key has put the focus anywhere; other keys do nothing at all.
    for (const key of ['Enter', 'Space', 'Escape', 'ArrowRight', '5', 'a', 'Control+Enter', 'Alt+Space']) {
        await page.keyboard.press(key);
    }
    assert.equal((await state(page)).mosche, 0);
    assert.deepEqual(problems, []);
    await context.close();
});
