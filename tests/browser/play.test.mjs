// Two phones of `garagem play` played in a real browser (Debian's chromium, headless):
// tab 1 customises its car in the workshop, both go through the lobby into one room,
// tab 2's chat line shows on tab 1, and tab 2 shows tab 1's car as tab 1 built it; tab 1
// walks its character to its car on the keyboard, gets in and drives, and its page draws
// the 3D world. Screenshots of the menu, the workshop and the room go to the working folder.
// Usage: node play.test.mjs GARAGEM_BINARY
import { spawn } from 'node:child_process';
import { mkdtempSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const kChromium = process.env.CHROMIUM || '/usr/bin/chromium';
const kOverall = 240_000;
const kStep = 30_000;
const kPaint = 'CC0000';
const kRim = 'Roda4';
const kChatLine = 'ola do telefone 2';

class Failure extends Error {}
function fail(line) {
  throw new Failure(line);
}
const tabs = [];
async function failed(line) {
  console.log(`play.test: FAILED: ${line}`);
  // What each tab showed when it failed, beside the other screenshots.
  for (const page of tabs) await page.screenshot({ path: `failed-tab${page.phone}.png`, fullPage: true }).catch(() => {});
  for (const l of log.slice(-15)) console.log(`  garagem: ${l}`);
  await cleanup();
  process.exit(1);
}

let browser = null;
const log = [];
let play = null;
async function cleanup() {
  if (browser) await browser.close().catch(() => {});
  if (play && play.exitCode === null) play.kill('SIGTERM');
}

setTimeout(() => failed(`did not finish within ${kOverall / 1000} s`), kOverall).unref();

async function main() {

const binary = process.argv[2];
if (!binary || !existsSync(binary)) fail(`no garagem program at "${binary}"`);
if (!existsSync(kChromium)) fail(`no browser at ${kChromium}: install chromium (scripts/deps.sh)`);
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch (e) {
  fail(`puppeteer-core is not installed (scripts/deps.sh): ${e.message}`);
}

// The program, on a fresh data folder, and the address from its first line.
const data = mkdtempSync(join(tmpdir(), 'garagem-play-'));
play = spawn(binary, ['play', '--phones', '2', '--port', '0', '--data', data], { stdio: ['ignore', 'pipe', 'pipe'] });
createInterface({ input: play.stderr }).on('line', (l) => log.push(l));
const address = await new Promise((resolve) => {
  createInterface({ input: play.stdout }).once('line', (l) => resolve(l));
  play.once('exit', (code) => resolve(null));
});
const match = address && address.match(/http:\/\/[^ ]+\//);
if (!match) fail(`garagem play printed no address first: ${address}`);
const base = match[0];
if (!base.startsWith('http://127.0.0.1:')) fail(`garagem play does not bind 127.0.0.1 by default: ${base}`);

try {
  browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    protocolTimeout: kStep,
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
} catch (e) {
  fail(`chromium cannot start: ${e.message.split('\n')[0]}`);
}

async function state(phone) {
  const r = await fetch(`${base}state?phone=${phone}`);
  return r.json();
}
async function until(what, test, ms = kStep) {
  const end = Date.now() + ms;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) fail(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}
const onScreen = (page, name) => page.evaluate((sel) => {
  const b = document.querySelector(sel);
  return !!b && b.offsetParent !== null;
}, button(name));
const button = (name) => `button.widget[data-name="${name}"]:not([disabled])`;
async function tap(page, name) {
  if (process.env.TRACE) console.log("tap", page.phone, name);
  const b = await page.waitForSelector(button(name), { visible: true, timeout: kStep }).catch(() => null);
  if (!b) fail(`tab ${page.phone}: no button ${name} on screen`);
  // A tab in the background draws no frames, and a click waits for one.
  await page.bringToFront();
  await b.click();
}
async function type(page, name, text) {
  const f = await page.waitForSelector(`.obj[data-name="${name}"] input[type=text]`, { visible: true, timeout: kStep })
    .catch(() => null);
  if (!f) fail(`tab ${page.phone}: no field ${name} on screen`);
  await page.bringToFront();
  await f.click({ clickCount: 3 });
  await f.type(text);
  await f.press('Enter');
}
async function tab(phone) {
  const page = await browser.newPage();
  page.phone = phone;
  tabs.push(page);
  await page.setViewport({ width: 1200, height: 900 });
  page.on('pageerror', (e) => failed(`tab ${phone}: the page threw: ${e.message}`));
  await page.goto(base);
  await until(`tab ${phone} to take a phone`, () => page.evaluate(() => document.body.dataset.phone));
  const got = await page.evaluate(() => Number(document.body.dataset.phone));
  if (got !== phone) fail(`tab ${phone} took phone ${got}`);
  return page;
}

const one = await tab(1);
const two = await tab(2);

// A third tab finds every phone taken.
const third = await browser.newPage();
await third.goto(base);
await until('the third tab to hear that all phones are taken',
  () => third.evaluate(() => document.getElementById('status').textContent.includes('All 2 phones are taken')));
await third.close();

await one.waitForSelector(button('BntEditarCarro'), { visible: true, timeout: kStep });
await one.screenshot({ path: 'menu.png', fullPage: true });
const before = (await state(1)).cars.find((c) => c.mine);

// Tab 1: the workshop, another rim, and the body painted red by its hex code.
await tap(one, 'BntEditarCarro');
await tap(one, 'BntCategoriaRodas');
await tap(one, kRim);
await tap(one, 'BntPainelCorCarro');
await type(one, 'Hex', kPaint);
const customised = await until('the car to take the paint and the rim', async () => {
  const car = (await state(1)).cars.find((c) => c.mine);
  return car && car.shown.includes('body (0.8, 0, 0, 1)') && car.shown !== before.shown.replace(/body \([^)]*\)/, 'body (0.8, 0, 0, 1)') && car;
});
await one.screenshot({ path: 'workshop.png', fullPage: true });
await tap(one, 'BntVoltarOficina');
// The menu is back once the workshop has gone from the screen.
await one.waitForSelector('[data-name="BntVoltarOficina"]', { hidden: true, timeout: kStep });

// Both: the lobby, with a nickname each; tab 1 makes the room and tab 2 joins it.
for (const [page, nick] of [[one, 'um'], [two, 'dois']]) {
  await tap(page, 'BntJogar');
  await type(page, 'PlayerNameInput', nick);
  await tap(page, 'BntLogin');
  await tap(page, 'BntServidor1');
}
await type(one, 'NomeSala', 'sala');
await tap(one, 'BntCriarSala');
// The room list shows the new room once it is refreshed.
await until("tab 2 to see tab 1's room in its list", async () => {
  if (await two.$(button('BntSala'))) return true;
  const refresh = await two.$(button('BntAtualizarSalas'));
  if (refresh) { await two.bringToFront(); await refresh.click(); }
  await new Promise((r) => setTimeout(r, 1000));
  return false;
});
await tap(two, 'BntSala');
for (const phone of [1, 2])
  await until(`phone ${phone} to be in the room on the map`, async () => {
    const s = await state(phone);
    return s.inRoom && s.scene === 'MapaNovo';
  }, 60_000);

// Tab 2 sees tab 1's car as tab 1 built it.
const own = await until("phone 1's own car in the room", async () => (await state(1)).cars.find((c) => c.mine && c.view));
await until("phone 2 to show phone 1's car red, on its rim", async () => {
  const copy = (await state(2)).cars.find((c) => c.view === own.view);
  return copy && copy.shown === own.shown;
});
if (!own.shown.includes('body (0.8, 0, 0, 1)') || own.shown !== (await state(1)).cars.find((c) => c.mine).shown)
  fail(`phone 1's car lost its paint in the room: ${own.shown}`);
if (own.shown.split('wheel ')[1] !== customised.shown.split('wheel ')[1])
  fail(`phone 1's car lost its rim: ${own.shown} after ${customised.shown}`);

// Tab 2 writes a chat line; tab 1 shows it.
await tap(two, 'BntChat');
await type(two, 'InputFieldChat', kChatLine);
await tap(one, 'BntChat');
await until('tab 1 to show the chat line of tab 2',
  () => one.evaluate((line) => document.getElementById('screen').innerText.includes(line), kChatLine));
// Tab 1 walks its character to its car's driver door on the keyboard, steering by what
// its page shows (the character, the door and the camera the keys move along), until the
// page offers the drive button; E takes the wheel and W drives for 3 s.
const ownAt = (await state(1)).cars.find((c) => c.mine).position;
const where = () => one.evaluate((car) => {
  const cache = new Map();
  const at = (o) => Poses.world(objects, o.id, cache);
  const all = [...objects.values()];
  // The phone hears the world from its own character.
  const ear = all.find((o) => o.name === 'AudioListner');
  const lens = all.find((o) => o.name === 'CameraPlayer' && o.camera);
  const doors = all.filter((o) => o.name === 'PosPlayerMotoristaFora')
    .map((o) => ({ o, far: Math.hypot(at(o).position[0] - car[0], at(o).position[2] - car[2]) }))
    .sort((a, b) => a.far - b.far);
  if (!ear || !lens || !doors.length || doors[0].far > 3) return null;
  const me = at(objects.get(ear.parent)).position, door = at(doors[0].o).position;
  return { d: [door[0] - me[0], door[2] - me[2]], ...Poses.heading(at(lens).rotation) };
}, ownAt);
const held = new Set();
async function hold(keys) {
  for (const k of held) if (!keys.includes(k)) { await one.keyboard.up(k); held.delete(k); }
  for (const k of keys) if (!held.has(k)) { await one.keyboard.down(k); held.add(k); }
}
await one.bringToFront();
await until('tab 1 to walk its character to its car\'s door', async () => {
  // Let go at the door; a character still walking may carry on out of it, and steers back.
  if (await onScreen(one, 'BntEntrarCarro')) {
    await hold([]);
    await new Promise((r) => setTimeout(r, 500));
    if (await onScreen(one, 'BntEntrarCarro')) return true;
  }
  const w = await where();
  if (!w) fail('tab 1 shows no character, camera or door of its car');
  const far = Math.hypot(w.d[0], w.d[1]);
  if (process.env.TRACE) console.log('walk', far.toFixed(2));
  const ahead = (w.d[0] * w.forward[0] + w.d[1] * w.forward[1]) / far;
  const side = (w.d[0] * w.right[0] + w.d[1] * w.right[1]) / far;
  const keys = [];
  if (ahead > 0.38) keys.push('KeyW'); else if (ahead < -0.38) keys.push('KeyS');
  if (side > 0.38) keys.push('KeyD'); else if (side < -0.38) keys.push('KeyA');
  await hold(keys);
  return false;
}, 40_000);
await one.waitForSelector(button('BntEntrarCarro'), { visible: true, timeout: kStep });
await one.keyboard.press('KeyE');
await one.waitForSelector(button('BotaoSairCarro'), { visible: true, timeout: kStep })
  .catch(() => fail('tab 1 did not take the wheel on E'));
// Tab 2's copy of the car: where it is and which way it faces, from what tab 2 shows.
const copyOnTwo = async () => {
  const copy = (await state(2)).cars.find((c) => c.view === own.view);
  const facing = await two.evaluate((at) => {
    const cache = new Map();
    const body = [...objects.values()].filter((o) => o.name === 'Carroceria')
      .map((o) => objects.get(o.parent)).filter(Boolean)
      .map((o) => ({ o, p: Poses.world(objects, o.id, cache) }))
      .sort((a, b) => Math.hypot(a.p.position[0] - at[0], a.p.position[2] - at[2]) -
        Math.hypot(b.p.position[0] - at[0], b.p.position[2] - at[2]))[0];
    return body && Poses.heading(body.p.rotation).forward;
  }, copy.position);
  if (!facing) fail("tab 2 does not show phone 1's car");
  return { ...copy, facing };
};
// Seated at the end of the get-in clip, which shuts the door again: tab 2 shows it so.
// A slow build plays the clip slower than the clock on the wall.
const shut = (what) => until(what, async () => {
  const copy = await copyOnTwo();
  return copy.shown === own.shown && copy;
});
await until('tab 2 to show phone 1 getting in, its door open',
  async () => (await copyOnTwo()).shown.includes('open portaFL'));
const parked = await shut('tab 2 to show phone 1 seated, its door shut');
// Three seconds on W; a slow build's phone covers less ground in them, and keeps on
// until tab 2 shows the car 3 m ahead.
const ahead = (copy) => (copy.position[0] - parked.position[0]) * parked.facing[0] +
  (copy.position[2] - parked.position[2]) * parked.facing[1];
await one.keyboard.down('KeyW');
await new Promise((r) => setTimeout(r, 3000));
await until('tab 2 to show phone 1\'s car 3 m ahead', async () => ahead(await copyOnTwo()) >= 3, 20_000)
  .catch(() => {});
await one.keyboard.up('KeyW');
await new Promise((r) => setTimeout(r, 500));
const driven = await shut("tab 2 to show phone 1's car as it was built after the drive");
const moved = [driven.position[0] - parked.position[0], driven.position[2] - parked.position[2]];
const forward = moved[0] * parked.facing[0] + moved[1] * parked.facing[1];
const sideways = Math.abs(moved[0] * parked.facing[1] - moved[1] * parked.facing[0]);
if (forward < 3 || sideways > forward / 4)
  fail(`phone 1's car did not drive forward: ${forward.toFixed(2)} m ahead, ${sideways.toFixed(2)} m aside`);
// The world behind the interface draws: the canvas shows more than one colour.
await one.bringToFront();
const colours = await until('tab 1 to draw its world', () => one.evaluate(() => {
  const world = document.getElementById('world');
  const copy = document.createElement('canvas');
  copy.width = 64; copy.height = 64;
  const g = copy.getContext('2d');
  g.drawImage(world, 0, 0, 64, 64);
  const seen = new Set();
  const px = g.getImageData(0, 0, 64, 64).data;
  for (let i = 0; i < px.length; i += 4) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3);
  return seen.size > 8 && seen.size;
}));
await one.screenshot({ path: 'room.png', fullPage: true });

const refusals = log.filter((l) => l.includes('refused input'));
console.log(`play.test: passed (workshop, lobby, room, chat, drove ${forward.toFixed(1)} m, world in ${colours} colours${refusals.length ? `; ${refusals.length} refusals logged` : ''})`);
await cleanup();
process.exit(0);
}

main().catch((e) => failed(e instanceof Failure ? e.message : `${e.message.split('\n')[0]}`));
