// The browser build in headless Chromium, driven by puppeteer-core: at a phone size and a
// tablet size the page reaches the main menu, follows a turn on its side, and a game is
// played by touch taps in 3D and the top view, at the phone size to a checkmate; a game left
// and the page reloaded offers the saved game, which continues; a desktop play script gives
// the same lines in the browser as in the headless program; at 360x640, 390x844 (a device
// pixel ratio of 3) and 820x1180 every screen is walked by the game's operations and each tap
// target and text measured in CSS pixels (`print touch`) against a finger's floors: 48 px a
// target, 8 px between targets, 14 px a text. Screenshots and the measured
// figures land in --out. Every wait is for a state of the game (a line printed, a screen, a
// selection, a position) with a generous limit, so a loaded machine only makes it slower.
//
// node browser_test.mjs --web DIR --node-modules DIR --out DIR --chromium PATH
//                       --headless-program PATH --script FILE [--figures 1] [--only NAME]
// --figures 1 also measures the frame time with every frame drawn (docs/PERFORMANCE.md).
// Exit 0 when every check passed, 1 on a failure (also when the Chromium given cannot start:
// the build skips this test only where it finds no Chromium).
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
// --only NAME runs one scenario (phone, tablet, floors, reload, script, search) while working on the tests.
const wanted = (name) => !args.only || args.only === name;
for (const key of ['web', 'node-modules', 'out', 'chromium', 'headless-program', 'script']) {
  if (!args[key]) {
    console.error(`browser_test: --${key} is missing`);
    process.exit(2);
  }
}
const puppeteer = createRequire(path.join(args['node-modules'], 'x.js'))('puppeteer-core');
fs.mkdirSync(args.out, { recursive: true });

let failures = 0;
let retriedTaps = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes++;
    console.log(`  ok   ${what}`);
  } else {
    failures++;
    console.log(`  FAIL ${what}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ----- the page's server and the browser -----

function serve(dir) {
  const server = spawn('python3', [path.join(path.dirname(new URL(import.meta.url).pathname),
    '../../platform/web/serve_web.py'), '--dir', dir, '--port', '0'],
  { env: { ...process.env, CHESSROOM_SERVE_QUIET: '1' }, stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (d) => {
      text += d.toString();
      const m = /http:\/\/127\.0\.0\.1:\d+\//.exec(text);
      if (m) resolve({ server, url: m[0] });
    });
    server.on('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

async function launch(profile) {
  const flags = ['--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  return puppeteer.launch({ executablePath: args.chromium, headless: true, args: flags,
    userDataDir: profile, protocolTimeout: 240000 });
}

// ----- one page of the game -----

class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.lines.push(`pageerror: ${e.message}`));
    page.on('framenavigated', (f) => { if (f === page.mainFrame()) this.lines.push(`navigated: ${f.url()}`); });
  }

  async waitForLine(pattern, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      const line = this.lines.find((l) => pattern.test(l));
      if (line) return line;
      await sleep(100);
    }
    return null;
  }

  // One script command in the page: "ok <printed>" or "error <what>".
  async command(line) {
    try {
      return await this.page.evaluate((l) => Module.ccall('chessroom_command', 'string', ['string'], [l]), line);
    } catch (e) {
      return `error the page did not answer (${e.message.split('\n')[0]})`;
    }
  }

  // The page's own lines, for a failure's report.
  dump(label) {
    console.log(`  --- ${label}: the page's console ---`);
    for (const l of this.lines.slice(-40)) console.log(`  | ${l}`);
  }

  async print(what) {
    const answer = await this.command(`print ${what}`);
    return answer.startsWith('ok ') ? answer.slice(3) : null;
  }

  // Waits until the game's frames have stepped `seconds` (a slow machine takes longer).
  async settle(seconds) {
    const start = await this.clock();
    const end = Date.now() + 60000;
    while (Date.now() < end && (await this.clock()) < start + seconds) await sleep(100);
  }

  async holds(condition) {
    return (await this.command(`until ${condition} 0`)) === 'ok ';
  }

  // A line the page prints while the game's frames go on: null when the frames stood still
  // for `stallMs` (however slowly they come on a loaded machine) or after `limitMs`.
  async waitForLineWhileRunning(pattern, stallMs, limitMs) {
    const end = Date.now() + limitMs;
    let clock = -1, changed = Date.now();
    while (Date.now() < end) {
      const line = this.lines.find((l) => pattern.test(l));
      if (line) return line;
      const now = await this.clock();
      if (now !== clock) {
        clock = now;
        changed = Date.now();
      } else if (Date.now() - changed > stallMs) {
        return null;
      }
      await sleep(250);
    }
    return null;
  }

  async waitUntil(condition, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.holds(condition)) return true;
      await sleep(100);
    }
    return false;
  }

  async clock() {
    return Number(((await this.print('realtime')) || 'realtime 0').split(' ')[1]);
  }

  // A square's place on the page once the camera has come to rest there (null: off screen):
  // the same answer over a quarter second of the game's frames, however slow they come.
  async squarePoint(square, what = 'square') {
    let last, since = 0;
    const end = Date.now() + 60000;
    while (Date.now() < end) {
      const line = await this.print(`${what} ${square}`);
      const m = line && /square \S+ ([\d.-]+) ([\d.-]+)/.exec(line);
      const p = m ? { x: Number(m[1]), y: Number(m[2]) } : null;
      const now = await this.clock();
      const unchanged = last !== undefined && (p === null ? last === null
        : last && Math.abs(p.x - last.x) < 0.5 && Math.abs(p.y - last.y) < 0.5);
      if (!unchanged) since = now;
      else if (now - since >= 0.25) return p;
      last = p;
      await sleep(100);
    }
    return last ?? null;
  }

  async tapSquare(square) {
    const p = await this.squarePoint(square, 'tappoint');
    if (!p) return false;
    await this.page.touchscreen.tap(p.x, p.y);
    return true;
  }

  // A move by two taps of the finger; true once the board took it and the game waits for the
  // next one (or is over). Each tap waits for the game to show it took it (the piece selected,
  // the position changed); a tap it did not take (a frame still turning the view) is tried
  // again, and counted.
  async touchMove(from, to, expectOver = false) {
    for (let attempt = 0; attempt < 3; attempt++) {
      if (!(await this.waitUntil('idle', 30000))) return false;
      const before = await this.print('fen');
      const turn = await this.print('turn');
      if (!(await this.tapSquare(from))) return false;
      if (await this.waitForPrint('selected', `selected=${from}`, 20000)) {
        if (!(await this.tapSquare(to))) return false;
        const end = Date.now() + 20000;
        while (Date.now() < end && (await this.print('fen')) === before) await sleep(150);
      }
      if ((await this.print('fen')) !== before) {
        if (expectOver) return this.waitUntil('over', 30000);
        // The move is complete (animated, saved, checked) when the turn has passed.
        const passed = Date.now() + 30000;
        while (Date.now() < passed && (await this.print('turn')) === turn) await sleep(150);
        return (await this.waitUntil('idle', 30000)) && this.waitUntil('waiting', 30000);
      }
      retriedTaps++;
      console.log(`  (the taps ${from}-${to} were not taken; trying again)`);
      await this.settle(0.5);
    }
    return false;
  }

  async waitForPrint(what, expected, timeoutMs) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if ((await this.print(what)) === expected) return true;
      await sleep(100);
    }
    return false;
  }

  async startTwoPlayerGame() {
    const steps = ['call setModeType 1', 'call onClickStartGameBtn'];
    for (const s of steps) if (!(await this.command(s)).startsWith('ok')) return false;
    if (!(await this.waitUntil('screen Help', 30000))) return false;
    await this.command('back');
    return this.waitUntil('screen InGame', 30000);
  }
}

// ----- screenshots and their content -----

// Summary of a PNG: distinct colours, mean and spread of brightness, and mean colours around
// the given points (page pixels), decoded by the browser itself.
async function analyse(browser, png, points = []) {
  const page = await browser.newPage();
  try {
    return await page.evaluate(async (data, pts) => {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const colours = new Set();
      let sum = 0, sq = 0, n = 0;
      for (let i = 0; i < px.length; i += 16) {
        colours.add(((px[i] >> 3) << 10) | ((px[i + 1] >> 3) << 5) | (px[i + 2] >> 3));
        const l = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
        sum += l; sq += l * l; n++;
      }
      const mean = sum / n;
      const around = pts.map(({ x, y }) => {
        let r = 0, gg = 0, b = 0, k = 0;
        for (let dy = -5; dy <= 5; dy++) {
          for (let dx = -5; dx <= 5; dx++) {
            const xx = Math.round(x) + dx, yy = Math.round(y) + dy;
            if (xx < 0 || yy < 0 || xx >= c.width || yy >= c.height) continue;
            const i = (yy * c.width + xx) * 4;
            r += px[i]; gg += px[i + 1]; b += px[i + 2]; k++;
          }
        }
        return k ? { r: r / k, g: gg / k, b: b / k, luma: (0.299 * r + 0.587 * gg + 0.114 * b) / k } : null;
      });
      return { width: c.width, height: c.height, distinctColours: colours.size, meanLuma: mean,
        lumaStdDev: Math.sqrt(Math.max(0, sq / n - mean * mean)), around };
    }, png.toString('base64'), points);
  } finally {
    await page.close();
  }
}

async function shoot(game, name) {
  const png = await game.page.screenshot({ type: 'png' });
  fs.writeFileSync(path.join(args.out, `${name}.png`), png);
  return png;
}

const colourDistance = (a, b) => Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b);

// Neighbouring empty squares on the given ranks differ in tone: the board is where the
// game's camera says it is. Squares off the page (the sides of the 3D board on a narrow
// phone) are left out; answers the share of neighbours that differ, and how many were seen.
async function checkered(browser, game, png, ranks, size) {
  const names = [];
  for (const rank of ranks) for (const file of 'abcdefgh') names.push(`${file}${rank}`);
  const points = [];
  for (const n of names) {
    const p = await game.squarePoint(n);
    points.push(p && p.x >= 6 && p.y >= 6 && p.x < size.width - 6 && p.y < size.height - 6 ? p : null);
  }
  const { around } = await analyse(browser, png, points.map((p) => p || { x: -100, y: -100 }));
  let alternations = 0, pairs = 0;
  for (let i = 0; i < names.length; i++) {
    if (names[i][0] === 'h' || !points[i] || !points[i + 1]) continue;
    pairs++;
    if (Math.abs(around[i].luma - around[i + 1].luma) > 10) alternations++;
  }
  return { share: pairs ? alternations / pairs : 0, pairs };
}

// ----- the scenarios -----

// With fullGame the game goes on by touch in the top view to a checkmate.
async function menuAndTouchGame(browser, url, size, label, fullGame) {
  console.log(`${label}: ${size.width}x${size.height}, touch`);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const game = new GamePage(page);
  await page.goto(`${url}index.html`);
  const first = await game.waitForLine(/^timing: first frame at/, 60000);
  const menu = await game.waitForLine(/^timing: main menu at/, 60000);
  check(menu !== null, `${label}: the main menu is reached`);
  const figures = { size: `${size.width}x${size.height}`,
    firstFrameMs: first ? Number(/at (\d+)/.exec(first)[1]) : null,
    mainMenuMs: menu ? Number(/at (\d+)/.exec(menu)[1]) : null };
  if (!menu) {
    console.log(game.lines.join('\n'));
    await context.close();
    return figures;
  }
  await game.settle(2.5);  // the menu's entrance animation
  const menuPng = await shoot(game, `${label}-main-menu`);
  const m = await analyse(browser, menuPng);
  check(m.width === size.width && m.height === size.height, `${label}: the canvas fills the page (${m.width}x${m.height})`);
  check(m.distinctColours > 50 && m.lumaStdDev > 15 && m.meanLuma > 25,
    `${label}: the menu over the room has content (${m.distinctColours} colours, spread ${m.lumaStdDev.toFixed(1)})`);

  // Turned on its side and back: the canvas follows the page and the menu is drawn on it.
  const turned = { width: size.height, height: size.width };
  await page.setViewport({ ...turned, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await game.settle(1.5);
  const sideways = await analyse(browser, await shoot(game, `${label}-main-menu-landscape`));
  check(sideways.width === turned.width && sideways.distinctColours > 50 && sideways.lumaStdDev > 15,
    `${label}: turned to ${turned.width}x${turned.height}, the menu fills the page (${sideways.distinctColours} colours)`);
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  await game.settle(1.5);

  check(await game.startTwoPlayerGame(), `${label}: a two-player game starts`);
  // A mate on the files c to f, which every page shape shows in both views.
  check(await game.touchMove('e2', 'e4'), `${label}: touch e2-e4`);
  check(await game.touchMove('e7', 'e5'), `${label}: touch e7-e5`);
  await game.settle(2);
  const game3d = await shoot(game, `${label}-game-3d`);
  const g3 = await analyse(browser, game3d);
  check(g3.distinctColours > 150, `${label}: the 3D game has content (${g3.distinctColours} colours)`);
  const board3d = await checkered(browser, game, game3d, '36', size);
  check(board3d.pairs >= 6 && board3d.share >= 0.75,
    `${label}: the 3D board is checkered where the camera puts it (${board3d.pairs} neighbours, ${(board3d.share * 100).toFixed(0)} % differ)`);

  // The page in a game with nothing moving: unchanged frames are not drawn again.
  Object.assign(figures, { idle: await frameTimes(game, label, 'idle') });
  // What the page holds in a game: the heap's top is its high-water mark.
  const memory = await game.print('memory');
  const mib = (key) => {
    const found = memory && new RegExp(`${key}=([0-9.]+)`).exec(memory);
    return found ? Number(found[1]) : null;
  };
  figures.memory = { wasmMiB: mib('wasm_mib'), heapTopMiB: mib('heap_top_mib'), inUseMiB: mib('in_use_mib') };
  console.log(`${label}: ${memory}`);

  check((await game.command('call onClickCameraBtn')).startsWith('ok'), `${label}: the camera button answers`);
  await game.settle(2.5);
  const top = await shoot(game, `${label}-top-view`);
  const topBoard = await checkered(browser, game, top, '3456', size);
  check(topBoard.pairs >= 10 && topBoard.share >= 0.75,
    `${label}: the top view shows the flat board (${topBoard.pairs} neighbours, ${(topBoard.share * 100).toFixed(0)} % differ)`);
  // Occupied squares of the first rank stand out from the empty third rank.
  const visible = [];
  for (const f of 'abcdefgh') {
    const a = await game.squarePoint(`${f}1`), b = await game.squarePoint(`${f}3`);
    if (a && b && a.x > 6 && a.x < size.width - 6 && b.x > 6 && b.x < size.width - 6) visible.push(a, b);
  }
  const t = await analyse(browser, top, visible);
  let differing = 0;
  for (let i = 0; i < visible.length; i += 2) if (colourDistance(t.around[i], t.around[i + 1]) > 30) differing++;
  check(visible.length >= 8 && differing >= visible.length / 2 * 0.75,
    `${label}: the top view shows the pieces of the first rank (${differing} of ${visible.length / 2} files on the page)`);

  if (!fullGame) {
    await context.close();
    return figures;
  }
  const moves = [['f1', 'c4'], ['d7', 'd6'], ['d1', 'f3'], ['c7', 'c6']];
  for (const [from, to] of moves) check(await game.touchMove(from, to), `${label}: touch ${from}-${to} in the top view`);
  check(await game.touchMove('f3', 'f7', true), `${label}: touch f3-f7`);
  const over = await game.print('over');
  check(over !== null && /over=true draw=false/.test(over), `${label}: the game ends in checkmate (${over})`);
  const fen = await game.print('fen');
  check(fen !== null && fen.startsWith('rnbqkbnr/pp3Qpp/2pp4/4p3/2B1P3/8/PPPP1PPP/RNB1K1NR b'),
    `${label}: the board shows the mate on f7 (${fen})`);
  await game.settle(2.5);
  await shoot(game, `${label}-checkmate`);
  if (failures > 0) game.dump(label);
  await context.close();
  return figures;
}

// ----- what a finger meets: every screen measured in CSS pixels -----

// The floors of a page laid out for touch, in CSS pixels.
const TARGET_FLOOR = 48, TARGET_GAP = 8, TEXT_FLOOR = 14;
// Screens whose layout does not yet narrow to a phone's page: measured and reported, and
// judged only where the page is wide enough for their design (a tablet).
const NOT_YET_FOR_TOUCH = new Set(['EnterName', 'SelectAvatar', 'Settings', 'Customize', 'Rules',
  'About', 'Stats', 'HighScores', 'LoadGame']);

// The faults of one `print touch` against the floors (rounded outwards by a pixel a side).
function touchFaults(text) {
  const targets = [], faults = [];
  let smallestTarget = Infinity, smallestText = Infinity, nearest = Infinity;
  for (const line of (text || '').split('\n')) {
    const t = /^target (\S+) (-?\d+) (-?\d+) (\d+) (\d+)$/.exec(line);
    if (t) {
      const box = { name: t[1], x: +t[2], y: +t[3], w: +t[4], h: +t[5] };
      targets.push(box);
      smallestTarget = Math.min(smallestTarget, Math.min(box.w, box.h));
      if (Math.min(box.w, box.h) < TARGET_FLOOR - 1) faults.push(`${box.name} is ${box.w}x${box.h}`);
      continue;
    }
    const x = /^text (\S+) ([\d.]+)$/.exec(line);
    if (x) {
      smallestText = Math.min(smallestText, +x[2]);
      if (+x[2] < TEXT_FLOOR - 0.05) faults.push(`${x[1]} is set at ${x[2]} px`);
    }
  }
  const holds = (a, b) => b.x >= a.x - 1 && b.y >= a.y - 1 && b.x + b.w <= a.x + a.w + 1 && b.y + b.h <= a.y + a.h + 1;
  for (let i = 0; i < targets.length; i++) {
    for (let j = i + 1; j < targets.length; j++) {
      const a = targets[i], b = targets[j];
      if (holds(a, b) || holds(b, a)) continue;
      const gap = Math.max(a.x - (b.x + b.w), b.x - (a.x + a.w), a.y - (b.y + b.h), b.y - (a.y + a.h));
      nearest = Math.min(nearest, gap);
      if (gap < TARGET_GAP - 2) faults.push(`${a.name} and ${b.name} are ${gap} px apart`);
    }
  }
  return { faults, targets: targets.length, smallestTarget, smallestText, nearest };
}

// The tour: how to reach each screen from the one before, by the game's own operations.
const TOUCH_TOUR = [
  ['MainMenu', []],
  ['ModeTypeSelect', ['call switchScreen ModeTypeSelect']],
  ['EnterName', ['call setModeType 1', 'call switchScreen EnterName']],
  ['SelectAvatar', ['call goToSelectAvatar 0']],
  ['EnterNameSolo', ['call setModeType 2', 'call switchScreen EnterNameSolo']],
  ['Settings', ['call switchScreen MainMenu', 'call goToSettings']],
  ['Customize', ['call switchScreen MainMenu', 'call goToCustomize']],
  ['Rules', ['call switchScreen MainMenu', 'call switchScreen Rules']],
  ['About', ['call switchScreen About']],
  ['Stats', ['call switchScreen Stats']],
  ['HighScores', ['call switchScreen MainMenu', 'call goToHighScores']],
  ['LoadGame', ['call switchScreen MainMenu', 'call goToLoadGame']],
  ['Help', ['call switchScreen MainMenu', 'call setModeType 1', 'call onClickStartGameBtn']],
  ['InGame', ['back']],
];

async function measureScreen(game, label, name, judged, report) {
  await game.settle(1.5);
  const m = touchFaults(await game.print('touch'));
  report.push({ screen: name, targets: m.targets, smallestTarget: m.smallestTarget,
    smallestText: m.smallestText, nearestGap: m.nearest, faults: m.faults.length });
  const what = `${label}: ${name}: ${m.targets} targets, the smallest ${m.smallestTarget} px, ` +
    `texts from ${m.smallestText} px, targets ${m.nearest === Infinity ? '-' : m.nearest} px apart`;
  if (judged) check(m.faults.length === 0, `${what}${m.faults.length ? ` (${m.faults.slice(0, 4).join('; ')})` : ''}`);
  else console.log(`  note ${what} (not yet laid out for touch: ${m.faults.length} below the floors)`);
  await shoot(game, `${label}-${name}`);
}

// Every screen of the game at one page shape and device pixel ratio, by touch.
async function touchFloors(browser, url, size, ratio, label) {
  console.log(`${label}: ${size.width}x${size.height} at a device pixel ratio of ${ratio}, the floors`);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: ratio });
  const game = new GamePage(page);
  await page.goto(`${url}index.html`);
  const report = [];
  if (!check((await game.waitForLine(/^timing: main menu at/, 90000)) !== null, `${label}: the main menu is reached`)) {
    await context.close();
    return report;
  }
  await game.settle(2.5);
  // A phone's page is narrower than the screens' design; a tablet's is not.
  const narrow = Math.min(size.width, size.height) < 660;
  const judged = (name) => !narrow || !NOT_YET_FOR_TOUCH.has(name);
  for (const [name, steps] of TOUCH_TOUR) {
    for (const step of steps) await game.command(step);
    if (!check(await game.waitUntil(`screen ${name}`, 60000), `${label}: ${name} is reached`)) break;
    if (name === 'InGame') await game.settle(5);  // the camera's flight to the board
    await measureScreen(game, label, name, judged(name), report);
  }
  // The game's screens: the top view with the move strip, the pause menu, a question, the review.
  check((await game.command('call onClickCameraBtn')).startsWith('ok'), `${label}: the view switches`);
  await game.command('call toggleMoveList');
  await measureScreen(game, label, 'InGame-top', true, report);
  for (const [name, step] of [['Pause', 'back'], ['MessageBox', 'call askQuitGame']]) {
    await game.command(step);
    if (check(await game.waitUntil(`screen ${name}`, 60000), `${label}: ${name} is reached`))
      await measureScreen(game, label, name, judged(name), report);
  }
  await game.command('back');
  await game.waitUntil('screen Pause', 60000);
  await game.command('call openReview');
  if (check(await game.waitUntil('screen Review', 60000), `${label}: Review is reached`))
    await measureScreen(game, label, 'Review', true, report);
  // The end of the game: resigned from the pause menu the review returns to.
  await game.command('call closeReview');
  await game.waitUntil('screen Pause', 60000);
  await game.settle(1);
  await game.command('call askResign');
  await game.waitUntil('screen MessageBox', 60000);
  await game.command('call messageBoxOnYes');
  if (check(await game.waitUntil('screen GameOver', 60000), `${label}: GameOver is reached`))
    await measureScreen(game, label, 'GameOver', true, report);
  if (failures > 0) game.dump(label);
  await context.close();
  return report;
}

// The frame function's time over 5 s, measured inside the page, and the frames it ran.
async function frameTimes(game, label, what) {
  await game.print('frametimes');
  await sleep(5000);
  const line = await game.print('frametimes');
  console.log(`  ${label} ${what}: ${line}`);
  const m = line && /(\d+) frames, median ([\d.]+) ms, p95 ([\d.]+) ms/.exec(line);
  return m ? { framesIn5s: Number(m[1]), medianMs: Number(m[2]), p95Ms: Number(m[3]) } : null;
}

// Every frame drawn (as the desktop's --unthrottled): the frame time of a game on the board.
async function drawnFrameTimes(browser, url, size, label) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ ...size, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
  const game = new GamePage(page);
  await page.goto(`${url}index.html?unthrottled=1`);
  await game.waitForLine(/^timing: main menu at/, 60000);
  let result = null;
  if (await game.startTwoPlayerGame() && await game.touchMove('e2', 'e4') && await game.touchMove('e7', 'e5')) {
    await game.settle(1.5);
    result = await frameTimes(game, label, 'every frame drawn');
  }
  check(result !== null && result.framesIn5s > 0, `${label}: frames are drawn continuously when asked`);
  await context.close();
  return result;
}

async function savedGameSurvivesReload(browser, url) {
  console.log('reload: 390x844, touch');
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const size = { width: 390, height: 844 };
  await page.setViewport({ ...size, isMobile: true, hasTouch: true });
  let game = new GamePage(page);
  await page.goto(`${url}index.html`);
  if (!check((await game.waitForLine(/^timing: main menu at/, 60000)) !== null, 'reload: the main menu is reached')) {
    await context.close();
    return;
  }
  check(await game.startTwoPlayerGame(), 'reload: a two-player game starts');
  check(await game.touchMove('e2', 'e4'), 'reload: touch e2-e4');
  check(await game.touchMove('e7', 'e5'), 'reload: touch e7-e5');
  let saved = null;
  for (let i = 0; i < 50 && !(saved && saved.endsWith('=1')); i++) {
    saved = await game.print('prefs sgSavedGameExists');
    await sleep(200);
  }
  check(saved !== null && saved.endsWith('=1'), `reload: the game is saved (${saved})`);
  const fenBefore = await game.print('fen');
  // The write to IndexedDB that follows the save.
  await game.settle(0.5);
  const end = Date.now() + 15000;
  while (Date.now() < end && !(await page.evaluate(() => Module.chessroomStore &&
    !Module.chessroomStore.busy && !Module.chessroomStore.again))) await sleep(100);
  await page.reload();
  game = new GamePage(page);
  check((await game.waitForLine(/^timing: main menu at/, 60000)) !== null, 'reload: the main menu is back');
  await game.settle(2.5);
  const continuePath = 'Canvas/AllParent/MainMenu/ButtonsParent/Contents/ContinueBtn';
  const control = await game.print(`control ${continuePath}`);
  const cm = control && /control \S+ ([\d.]+) ([\d.]+) active=(\w+)/.exec(control);
  check(cm && cm[3] === 'true', `reload: the main menu offers to continue the saved game (${control})`);
  if (cm) await page.touchscreen.tap(Number(cm[1]), Number(cm[2]));
  // A continued game opens with the help screen first (when it is switched on), which a tap
  // anywhere closes.
  const shown = async () => ((await game.print('screen')) || '').replace('screen=', '');
  const shownBy = Date.now() + 40000;
  while (Date.now() < shownBy && !['Help', 'InGame'].includes(await shown())) await sleep(150);
  if ((await shown()) === 'Help') await page.touchscreen.tap(size.width / 2, size.height / 2);
  const opened = await game.waitUntil('screen InGame', 40000);
  check(opened, `reload: a tap on continue opens the game (${await game.print('screen')})`);
  // The position, side to move, castling and en passant; the saved game keeps no move number.
  const position = (fen) => (fen || '').split(' ').slice(0, 4).join(' ');
  const fenAfter = await game.print('fen');
  check(position(fenAfter) === position(fenBefore), `reload: the game continues where it was left (${fenAfter})`);
  check(await game.touchMove('d2', 'd4'), 'reload: the continued game takes the next move by touch');
  await context.close();
}

async function scriptMatchesHeadless(browser, url) {
  console.log('script: the desktop play script in the page, 640x360');
  const prefs = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'chessroom-web-')), 'prefs.json');
  const native = spawnSync(args['headless-program'], ['--headless', '--seed', '1', '--prefs', prefs,
    '--script', args.script], { encoding: 'utf8' });
  const expected = native.stdout.split('\n').filter((l) => l.length > 0);
  check(native.status === 0 && expected.length > 0, `script: the headless program plays it (${expected.length} lines)`);
  // Landscape of the headless program's shape (1280x720) at a quarter of its pixels: every
  // frame the script steps is drawn, and the CPU's WebGL draws a small page faster. The taps
  // aim through the game's camera, so they land alike at any size of that shape.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 640, height: 360 });
  const game = new GamePage(page);
  await page.goto(`${url}index.html?script=test-scripts/${path.basename(args.script)}`);
  const end = await game.waitForLineWhileRunning(/^script: (done|failed)/, 60000, 1200000);
  if (!check(end === 'script: done', `script: the page plays it to the end (${end})`)) game.dump('script');
  let at = 0;
  for (const line of game.lines) if (at < expected.length && line === expected[at]) at++;
  check(at === expected.length, `script: its print lines reach the console as in the headless program (${at} of ${expected.length})`);
  await context.close();
  const refused = await browser.createBrowserContext();
  const other = new GamePage(await refused.newPage());
  await other.page.goto(`${url}index.html?script=http://example.invalid/x.txt`);
  check((await other.waitForLine(/only fetched from the page's own origin/, 60000)) !== null,
    'script: a script from another site is refused');
  await refused.close();
}

function downloadSizes(dir) {
  const sizes = {};
  for (const f of ['index.html', 'chessroom.js', 'chessroom.wasm', 'chessroom.data', 'manifest.webmanifest', 'icon-192.png']) {
    const data = fs.readFileSync(path.join(dir, f));
    sizes[f] = { bytes: data.length, gzip: zlib.gzipSync(data, { level: 9 }).length };
  }
  return sizes;
}

// ----- main -----

const scripts = path.join(args.web, 'test-scripts');
fs.mkdirSync(scripts, { recursive: true });
fs.copyFileSync(args.script, path.join(scripts, path.basename(args.script)));

const { server, url } = await serve(args.web);
// The server goes with this process, however it ends.
process.on('exit', () => server.kill());
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(1));
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chessroom-chromium-'));
let browser;
try {
  browser = await launch(profile);
} catch (e) {
  // Chromium is installed (the build found it), so a start that fails is a fault to fix.
  console.log(`FAIL Chromium at ${args.chromium} did not start (${e.message.split('\n')[0]}); ` +
    'run it by hand with the flags in launch() to see why, or point the build at another one ' +
    'with cmake -DCHROMIUM=PATH');
  server.kill();
  process.exit(1);
}
const figures = { download: downloadSizes(args.web), runs: [] };
try {
  const probe = await browser.newPage();
  const webgl2 = await probe.evaluate(() => !!document.createElement('canvas').getContext('webgl2'));
  await probe.close();
  if (!check(webgl2, 'Chromium offers WebGL 2 (through SwiftShader on the CPU with these flags)')) {
    console.log('  a Chromium without WebGL 2 cannot run the game; install Debian\'s chromium');
  } else {
    for (const [label, size] of [['phone', { width: 390, height: 844 }], ['tablet', { width: 820, height: 1180 }]]) {
      if (!wanted(label)) continue;
      // The mate is played at the phone size; the tablet shows the same views on its shape.
      const run = await menuAndTouchGame(browser, url, size, label, label === 'phone');
      // Drawing every frame is slow on the CPU's WebGL: measured with --figures only.
      if (args.figures === '1') run.drawn = await drawnFrameTimes(browser, url, size, label);
      figures.runs.push(run);
    }
    figures.touch = {};
    for (const [label, size, ratio] of [['floors-360x640', { width: 360, height: 640 }, 1],
      ['floors-390x844', { width: 390, height: 844 }, 3], ['floors-820x1180', { width: 820, height: 1180 }, 1]]) {
      if (wanted('floors') || wanted(label)) figures.touch[label] = await touchFloors(browser, url, size, ratio, label);
    }
    if (wanted('reload')) await savedGameSurvivesReload(browser, url);
    if (wanted('script')) await scriptMatchesHeadless(browser, url);
    if (wanted('search')) {
    const context = await browser.createBrowserContext();
    const g = new GamePage(await context.newPage());
    await g.page.goto(`${url}index.html`);
    await g.waitForLine(/^timing: main menu at/, 60000);
    figures.search = await g.print('searchtime');
    console.log(`search: ${figures.search}`);
    await context.close();
    }
  }
} catch (e) {
  check(false, `the browser run went through (${e.stack})`);
} finally {
  await browser.close();
  server.kill();
  fs.rmSync(profile, { recursive: true, force: true });
}
fs.writeFileSync(path.join(args.out, 'figures.json'), `${JSON.stringify(figures, null, 2)}\n`);
figures.retriedTaps = retriedTaps;
console.log(`figures: ${JSON.stringify(figures)}`);
console.log(`${passes} passed, ${failures} failed`);
process.exitCode = failures === 0 ? 0 : 1;
