// The browser test of the web build: headless Chromium loads the page, a finger taps start, the
// bot plays (autorun through the menu's buttons, as on the desktop) for 20 s while screenshots are
// checked for a real picture, then the page is hidden (the game saves) and reloaded, and the save
// must come back with the same souls. Any console error fails the test.
//   node tests/web/play.mjs        (after scripts/web.sh --build-only; tests/web/run.sh does both)
// Environment: VELDARO_WEB_DIR (the build, default build/web), VELDARO_WEB_OUT (screenshots and the
// report, default build/web-test), VELDARO_CHROMIUM (default: chromium on PATH),
// VELDARO_WEB_MODULES (where playwright-core is installed, default build/web-test/node_modules).
import { execFileSync } from 'node:child_process';
import { mkdirSync, statSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { changedShare, decodePng, pictureStats } from './png.mjs';
import { serve } from './serve.mjs';

const root = resolve(new URL('../..', import.meta.url).pathname);
const webDir = process.env.VELDARO_WEB_DIR || join(root, 'build/web');
const outDir = process.env.VELDARO_WEB_OUT || join(root, 'build/web-test');
const modules = process.env.VELDARO_WEB_MODULES || join(outDir, 'node_modules');
const PLAY_SECONDS = 20;
// Short runs, so some end (and are saved) within the play time.
const QUERY = '?autorun&bot&seed=7&max-run-seconds=7';

function findChromium() {
  if (process.env.VELDARO_CHROMIUM) return process.env.VELDARO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (Debian package chromium; or set VELDARO_CHROMIUM)');
}

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`web: ${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ' - ' + detail : ''}`);
  return ok;
}
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length ? s[Math.floor((s.length - 1) / 2)] : NaN;
};

mkdirSync(outDir, { recursive: true });
const { chromium } = await import(pathToFileURL(join(modules, 'playwright-core/index.mjs')).href);
const server = await serve(webDir, 0);
const url = `http://127.0.0.1:${server.address().port}/${QUERY}`;
const browser = await chromium.launch({
  executablePath: findChromium(),
  headless: true,
  // Software WebGL2 (no GPU here); no calls to the outside world.
  // Sound held until a gesture, as in a browser a person uses (headless Chromium may allow it
  // anyway, so the test asks only that sound runs after the tap).
  args: ['--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required', '--disable-background-networking', '--disable-component-update',
         '--disable-sync', '--no-first-run', '--disable-quic', '--disable-features=Translate,MediaRouter'],
});
const report = {};
const consoleErrors = [];
try {
  // A phone held upright, with touch.
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 1.5,
                                             hasTouch: true, isMobile: true });
  const page = await context.newPage();
  // Keeps the page's audio contexts in sight: browsers hold them suspended until a gesture.
  await page.addInitScript(() => {
    const Original = window.AudioContext;
    if (!Original) return;
    window.audioContexts = [];
    window.AudioContext = window.webkitAudioContext = class extends Original {
      constructor(...args) {
        super(...args);
        window.audioContexts.push(this);
      }
    };
  });
  const audioStates = () => page.evaluate(() => (window.audioContexts || []).map((c) => c.state));
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
  });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  page.on('requestfailed', (r) => consoleErrors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));

  const firstFrame = async () => {
    await page.waitForFunction(() => window.Module && Module.firstFrameTime > 0, null, { timeout: 180000 });
    return page.evaluate(() => Module.firstFrameTime);
  };
  const summary = async () => JSON.parse(await page.evaluate(() => Module.ccall('engine_web_summary', 'string')));
  const shot = async (name) => {
    const png = await page.screenshot({ path: join(outDir, name) });
    return decodePng(png);
  };

  // 1. The page loads and draws, fitted to the page at the screen's density.
  await page.goto(url);
  report.firstFrameMs = Math.round(await firstFrame());
  const fit = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, dpr: devicePixelRatio };
  });
  check('page loads and draws its first frame', report.firstFrameMs > 0, `${report.firstFrameMs} ms after the page opened`);
  check('canvas fills the page at the pixel ratio',
        Math.abs(fit.w - fit.cssW * fit.dpr) <= 1 && Math.abs(fit.h - fit.cssH * fit.dpr) <= 1 && fit.cssH === 640,
        `${fit.w}x${fit.h} pixels for ${fit.cssW}x${fit.cssH} CSS pixels at ${fit.dpr}`);

  // 2. A finger taps start (the green button under the runner). The tap is also the gesture that
  // lets the page's audio start.
  await page.waitForTimeout(1500);
  const menu = await shot('web-menu.png');
  const audioBefore = await audioStates();
  await page.touchscreen.tap(180, 430);
  await page.waitForTimeout(500);
  const audioAfter = await audioStates();
  check('sound starts on the first tap (WebAudio)',
        audioAfter.length > 0 && audioAfter.every((st) => st === 'running'),
        `audio context ${audioBefore.join(',') || 'none'} before the tap, ${audioAfter.join(',') || 'none'} after`);

  // 3. The bot plays; the pictures must show the game and change.
  const pictures = [];
  const start = Date.now();
  for (let i = 1; i <= 4; ++i) {
    await page.waitForTimeout(Math.max(0, start + (i * PLAY_SECONDS * 1000) / 4 - Date.now()));
    pictures.push(await shot(`web-play-${i}.png`));
  }
  report.interval = await page.evaluate(() => new Promise((done) => {
    const times = [];
    const step = (t) => {
      times.push(t);
      if (times.length < 120) requestAnimationFrame(step);
      else done(times.slice(1).map((x, i) => x - times[i]));
    };
    requestAnimationFrame(step);
  }));
  report.frameIntervalMsMedian = Number(median(report.interval).toFixed(2));
  delete report.interval;
  report.frames = JSON.parse(await page.evaluate(() => Module.ccall('engine_web_frame_report', 'string')));
  const stats = [menu, ...pictures].map(pictureStats);
  const changes = pictures.slice(1).map((p, i) => changedShare(pictures[i], p));
  check('frames show the game (not blank)', stats.every((s) => s.colours >= 16 && s.busyShare >= 0.2),
        stats.map((s) => `${s.colours} colours, ${Math.round(100 * s.busyShare)} % busy`).join('; '));
  check('the picture moves while the bot plays', changes.some((c) => c > 0.02),
        changes.map((c) => `${(100 * c).toFixed(1)} %`).join(', ') + ' of pixels changed between shots');

  // 4. Hiding the page saves (and copies the save to the browser's storage); a reload finds it.
  const before = await summary();
  // The page goes to the background (as when a phone switches apps): the game pauses and saves.
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  const savedSouls = (await summary()).Player_Souls;
  await page.waitForFunction(() => {
    const s = Module.veldaroStorage;
    return s && !s.busy && s.synced > 0;
  }, null, { timeout: 30000 });
  await page.reload();
  report.reloadFirstFrameMs = Math.round(await firstFrame());
  const after = await summary();
  report.souls = { beforeReload: savedSouls, afterReload: after.Player_Souls, runsBefore: before.runs };
  check('runs ended and earned souls', savedSouls > 0, `${savedSouls} souls saved`);
  check('the save survives a reload (souls unchanged)', after.Player_Souls === savedSouls,
        `${savedSouls} before, ${after.Player_Souls} after`);
  await shot('web-reloaded.png');
} catch (e) {
  check('the test ran to its end', false, String(e.stack || e));
} finally {
  await browser.close();
  server.close();
}

check('no console errors', consoleErrors.length === 0, consoleErrors.slice(0, 10).join(' | '));
for (const f of ['veldaro.wasm', 'veldaro.data', 'veldaro.js']) {
  try {
    report[f] = `${(statSync(join(webDir, f)).size / 1048576).toFixed(2)} MiB`;
  } catch {}
}
writeFileSync(join(outDir, 'report.json'), JSON.stringify(report, null, 2) + '\n');
console.log('web: measured ' + JSON.stringify(report));
const failed = results.filter((r) => !r.ok).length;
console.log(`web: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
