// A phone's visit as its owner and an audit see it: what crosses the network on a first visit
// and on the next one.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch, openPhone, startCountingServer, waitForOfflineCache, waitForScene,
} from './harness.mjs';

const KiB = 1024;
let server, browser;
before(async () => {
  server = await startCountingServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

describe('the network', () => {
  test('a first visit fetches each file once; the next one almost nothing', async () => {
    const { context, page, log } = await openPhone(browser);
    server.traffic.bytes = 0;
    server.traffic.paths.length = 0;
    await page.goto(server.url);
    await waitForScene(page, 'TitleScene');
    await waitForOfflineCache(page);
    const cold = { bytes: server.traffic.bytes, paths: [...server.traffic.paths] };
    const seen = JSON.stringify(cold);
    assert.equal(new Set(cold.paths).size, cold.paths.length, `a file fetched twice: ${seen}`);
    assert.ok(cold.paths.length <= 10, `${cold.paths.length} requests: ${seen}`);
    assert.ok(cold.bytes <= 300 * KiB, `${(cold.bytes / KiB).toFixed(1)} KiB: ${seen}`);

    // The next visit, network on: the worker answers from its cache; the browser only asks
    // whether the worker itself changed.
    server.traffic.bytes = 0;
    server.traffic.paths.length = 0;
    const again = await context.newPage();
    await again.goto(server.url);
    await waitForScene(again, 'TitleScene');
    const warm = JSON.stringify(server.traffic);
    assert.ok(server.traffic.bytes <= 2 * KiB, `the second visit: ${warm}`);
    assert.deepEqual(log.errors, []);
    await context.close();
  });
});
