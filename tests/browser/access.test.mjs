// The page as accessibility checkers see it: axe-core (pinned in package-lock.json) finds no violation of serious or
// critical impact on the first screen, during a round, after an answer, and at the end of the game.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';

import { click, launch, layoutPoints, openPage, state } from './support.mjs';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const GRAVE = ['serious', 'critical'];

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser.close());

// The checker's violations in the page as it stands, with their impact, the rule and where it found them. The
// checker goes into the page as the driver's own script, which the page's policy does not govern: an expression
// that runs it at once and gives a function, whether the driver calls what it is given or evaluates it.
async function violations(page) {
    await page.evaluate(`(() => { ${AXE}\n; return () => typeof window.axe; })()`);
    return page.evaluate(async () => {
        const results = await window.axe.run(document, { resultTypes: ['violations'] });
        return results.violations.map((violation) => ({
            rule: violation.id,
            impact: violation.impact,
            where: violation.nodes.map((node) => node.target.join(' ')).slice(0, 3),
        }));
    });
}

function assertNoGraveViolation(found, when) {
    const grave = found.filter((violation) => GRAVE.includes(violation.impact));
    assert.deepEqual(grave, [], `${when}: ${JSON.stringify(grave)}`);
}

test('no serious or critical violation on the first screen, in a round, after an answer and at the end', async () => {
    const { context, page, problems } = await openPage(browser);
    const elements = layoutPoints().elements;
    assertNoGraveViolation(await violations(page), 'the first screen');
    await click(page, elements.get('Image3'));
    assertNoGraveViolation(await violations(page), 'a round');
    const { somma } = await state(page);
    await click(page, elements.get(`Label${somma + 1}`));
    assertNoGraveViolation(await violations(page), 'after an answer');
    await click(page, elements.get('Image9'));
    assert.equal((await state(page)).ended, true);
    assertNoGraveViolation(await violations(page), 'the end');
    assert.deepEqual(problems, []);
    await context.close();
});
