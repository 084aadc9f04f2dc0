// A saved game that cannot be read, in storage too full to keep a copy of it aside: the game
// leaves the record as it is, plays a new game without saving over it, and says so once on the
// page in the player's language.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { newContext, phone, sharedSession, tap, until, waitForScene } from './harness.mjs';

const shared = sharedSession();

// The damaged record is put in place before the page runs; from then on storage is full: a new
// key or a longer value is refused, while a value no longer than the one it replaces still fits.
function damagedAndFull(record) {
  localStorage.clear();
  localStorage.setItem('tenrooms.save', record);
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function (key, value) {
    const old = this.getItem(key);
    if (old === null || String(value).length > old.length) {
      throw new DOMException('the quota is used up', 'QuotaExceededError');
    }
    setItem.call(this, key, value);
  };
}

const words = {
  'en-GB': /cannot be read and there is no room to keep a copy/,
  'ja-JP': /保存データが読めず/,
};

describe('a damaged save in full storage', () => {
  for (const [locale, expected] of Object.entries(words)) {
    test(`${locale}: it is kept, the game plays on unsaved and the page says so once`, async () => {
      const broken = '{"presentScene": "room3", broken' + ' '.repeat(20000);
      const context = await newContext(shared.browser, { ...phone, locale });
      await context.addInitScript(damagedAndFull, broken);
      const page = await context.newPage();
      const errors = [];
      page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
      page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));

      await page.goto(shared.server.url);
      // The note comes as the game starts, before the title, and goes after a few seconds.
      const note = await page.waitForSelector('#note-damaged');
      assert.match(await note.textContent(), expected);
      await waitForScene(page, 'TitleScene');
      assert.equal(await page.evaluate(() => tenrooms.rect('ContinueBtn')), null);
      await tap(page, 'NewGameBtn');
      await waitForScene(page, 'Opening2Scene');
      await tap(page, 'StartBtn');
      await waitForScene(page, 'GameScene');
      // A room change saves; it must not reach the damaged record, nor say anything again.
      await tap(page, 'ArrowRight');
      await until(page, 'room2', () => tenrooms.state().room === 'room2');
      const stored = await page.evaluate(() => localStorage.getItem('tenrooms.save'));
      assert.ok(stored === broken, `the damaged record was written over: ${stored.slice(0, 60)}`);
      assert.deepEqual(await page.evaluate(() => Object.keys(tenroomsNoted)), ['damaged']);

      assert.equal(errors.length, 1, errors.join('\n'));
      assert.match(errors[0],
                   /unreadable; it could not be kept aside \(QuotaExceededError\), so it is left as it is/);
      await context.close();
    });
  }
});
