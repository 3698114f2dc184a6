// The page of `garagem play`: draws one phone's screen from the records the bridge
// sends (web/PROTOCOL.md) and forwards taps, slides, toggles, text and the controls.
// It decides nothing: every rule stays in the phone.
'use strict';

const screenEl = document.getElementById('screen');
const statusEl = document.getElementById('status');
const objects = new Map();   // id -> record, as the bridge last described it
const elements = new Map();  // id -> { root, kids, face, version }
const versions = new Map();  // id -> how many times its record changed
let cameraId = 0;            // the object whose camera draws the world
let socket = null;
let phone = Number(new URLSearchParams(location.search).get('phone')) || 0;
let ended = false;

// Buttons that E taps, when one of them is on screen: get in, get out, ride, stop riding.
const kEnterExit = ['BntEntrarCarro', 'BotaoSairCarro', 'BntEntrarCarroCarona', 'BotaoSairCarona'];

function send(message) {
  if (socket && socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(message));
}

function connect() {
  const token = phone ? sessionStorage.getItem('garagem-token-' + phone) || '' : '';
  const query = new URLSearchParams();
  if (phone) query.set('phone', phone);
  if (token) query.set('token', token);
  const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
  socket = new WebSocket(`${scheme}//${location.host}/ws?${query}`);
  socket.onmessage = (event) => receive(JSON.parse(event.data));
  socket.onclose = () => {
    if (ended) return;
    statusEl.textContent = 'connection lost, trying again…';
    setTimeout(connect, 1000);
  };
}

function end(text) {
  ended = true;
  statusEl.textContent = text;
  statusEl.className = 'full';
  document.getElementById('controls').hidden = true;
  screenEl.replaceChildren();
}

function receive(m) {
  if (m.t === 'hello') {
    phone = m.phone;
    sessionStorage.setItem('garagem-token-' + phone, m.token);
    history.replaceState(null, '', '?phone=' + phone);
    statusEl.textContent = `phone ${m.phone} of ${m.phones}`;
    document.title = `garagem — phone ${m.phone}`;
    document.body.dataset.phone = m.phone;
  } else if (m.t === 'full') {
    end(`All ${m.phones} phones are taken.`);
  } else if (m.t === 'taken') {
    end(`Phone ${m.phone} is taken; the ${m.phones} phones may all be in use.`);
  } else if (m.t === 'refused') {
    end(`Refused: ${m.reason}.`);
  } else if (m.t === 'view') {
    applyView(m);
    draw();
    World3D.show(objects, cameraId);
  }
}

function bump(id) { versions.set(id, (versions.get(id) || 0) + 1); }

function applyView(m) {
  if ('camera' in m) cameraId = m.camera;
  if (m.full) {
    objects.clear();
    for (const e of elements.values()) e.root.remove();
    elements.clear();
    for (const o of m.objects) { objects.set(o.id, o); bump(o.id); }
  }
  for (const o of m.add || []) { objects.set(o.id, o); bump(o.id); }
  for (const c of m.change || []) {
    const o = objects.get(c.id);
    if (!o) continue;
    for (const [k, v] of Object.entries(c)) { if (v === null) delete o[k]; else o[k] = v; }
    bump(c.id);
  }
  for (const id of m.remove || []) {
    objects.delete(id);
    const e = elements.get(id);
    if (e) { e.root.remove(); elements.delete(id); }
  }
}

// Rich text tags (<color=…>, <size=…>, <sprite=…>, <i>) are not drawn as such.
function plain(text) { return String(text).replace(/<[^>]{0,64}>/g, ''); }

function css(c) {
  if (!c) return '';
  const [r, g, b, a] = c.map((v) => Math.max(0, Math.min(1, v)));
  return `rgba(${Math.round(r * 255)}, ${Math.round(g * 255)}, ${Math.round(b * 255)}, ${a})`;
}

function makeElement(o) {
  let root;
  if (o.button) {
    root = document.createElement('button');
    root.type = 'button';
    root.className = 'obj widget';
    let held = false;
    root.addEventListener('pointerdown', (ev) => { ev.preventDefault(); held = true; send({ t: 'press', id: o.id }); });
    const lift = () => { if (held) { held = false; send({ t: 'release', id: o.id }); } };
    root.addEventListener('pointerup', lift);
    root.addEventListener('pointercancel', lift);
    root.addEventListener('pointerleave', lift);
    // A click with no pointer behind it (the keyboard, a script) is a whole tap.
    root.addEventListener('click', (ev) => { if (ev.detail === 0) send({ t: 'tap', id: o.id }); });
  } else {
    root = document.createElement('div');
    root.className = 'obj';
  }
  const face = document.createElement('span');
  face.className = 'face';
  const kids = document.createElement('div');
  kids.className = 'kids';
  root.append(face, kids);
  if (o.slider) {
    const range = document.createElement('input');
    range.type = 'range';
    range.className = 'widget';
    range.step = 'any';
    let last = 0;
    range.addEventListener('input', () => {
      const now = performance.now();
      if (now - last < 50) return;
      last = now;
      send({ t: 'slide', id: o.id, value: Number(range.value) });
    });
    range.addEventListener('change', () => send({ t: 'slide', id: o.id, value: Number(range.value) }));
    face.append(range);
  }
  if (o.toggle) {
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.className = 'widget';
    box.addEventListener('change', () => send({ t: 'toggle', id: o.id, on: box.checked }));
    face.append(box);
  }
  if (o.input) {
    const field = document.createElement('input');
    field.type = 'text';
    field.className = 'widget';
    field.maxLength = 256;
    // Enter ends the editing with the Return key held, as a phone's keyboard does; leaving the field, without.
    let enter = false;
    field.addEventListener('keydown', (ev) => { if (ev.key === 'Enter') { enter = true; field.blur(); } });
    field.addEventListener('change', () => { send({ t: 'text', id: o.id, text: field.value, enter }); enter = false; });
    face.append(field);
  }
  root.dataset.id = o.id;
  return { root, kids, face, version: -1 };
}

function update(e, o) {
  const r = e.root;
  r.dataset.name = o.name;
  r.classList.toggle('hidden', !o.active);
  if (o.button) {
    r.disabled = !(o.button.interactable && o.button.enabled);
    r.classList.toggle('pressed', !!o.button.pressed);
  }
  const face = e.face;
  const text = o.text && o.text.enabled ? plain(o.text.text) : null;
  let label = face.querySelector(':scope > .text');
  if (text !== null && !o.input) {
    if (!label) { label = document.createElement('span'); label.className = 'text'; face.append(label); }
    if (label.textContent !== text) label.textContent = text;
    label.style.color = o.text.color && o.text.color[3] > 0.05 ? css(o.text.color) : '';
  } else if (label) {
    label.remove();
  }
  let sprite = face.querySelector(':scope > .sprite');
  const spriteName = o.image && o.image.enabled && o.image.sprite && !o.button ? o.image.sprite : null;
  if (spriteName) {
    if (!sprite) { sprite = document.createElement('span'); sprite.className = 'sprite'; face.append(sprite); }
    sprite.textContent = spriteName;
    sprite.style.background = css(o.image.color);
    r.dataset.sprite = spriteName;
  } else if (sprite) {
    sprite.remove();
  }
  let bar = face.querySelector(':scope > .bar');
  if (o.image && o.image.enabled && o.image.fill < 1) {
    if (!bar) { bar = document.createElement('div'); bar.className = 'bar'; bar.append(document.createElement('div')); face.append(bar); }
    bar.firstChild.style.width = `${Math.round(o.image.fill * 100)}%`;
  } else if (bar) {
    bar.remove();
  }
  if (o.button && o.image && o.image.sprite) r.dataset.sprite = o.image.sprite;
  r.classList.toggle('panel', !o.button && !!o.image && e.kids.childElementCount > 0);
  if (o.image && !o.button) r.style.setProperty('--bg', css([o.image.color[0], o.image.color[1], o.image.color[2], Math.min(0.25, o.image.color[3])]));
  r.classList.toggle('scroll', !!o.scroll);
  if (o.slider) {
    const range = face.querySelector('input[type=range]');
    range.min = o.slider.min; range.max = o.slider.max;
    if (document.activeElement !== range) range.value = o.slider.value;
    range.disabled = !o.slider.enabled;
  }
  if (o.toggle) face.querySelector('input[type=checkbox]').checked = o.toggle.on;
  if (o.input) {
    const field = face.querySelector('input[type=text]');
    if (document.activeElement !== field && field.value !== o.input.text) field.value = o.input.text;
    field.disabled = !o.input.enabled;
    // The field's own texts (placeholder, typed text) are the field itself here.
    e.kids.hidden = true;
  }
  if (o.slider) e.kids.hidden = true;
}

// A button with no text of its own shows its object's name, so that it can be told apart.
function nameUnlabelled(e, o, kids) {
  const labelled = (o.text && o.text.enabled && o.text.text) || kids.some((k) => k.text && k.text.enabled && k.text.text);
  let name = e.face.querySelector(':scope > .name');
  if (labelled) { if (name) name.remove(); return; }
  if (!name) { name = document.createElement('span'); name.className = 'name'; e.face.append(name); }
  if (name.textContent !== o.name) name.textContent = o.name;
}

// Only the interface: objects that are widgets or hold some. world.js draws the 3D world behind it.
function draw() {
  const children = new Map();
  for (const o of objects.values()) {
    if (!o.ui) continue;
    const list = children.get(o.parent) || [];
    list.push(o);
    children.set(o.parent, list);
  }
  const place = (container, list) => {
    list.sort((a, b) => a.index - b.index);
    list.forEach((o, i) => {
      let e = elements.get(o.id);
      if (!e) { e = makeElement(o); elements.set(o.id, e); }
      if (container.children[i] !== e.root) container.insertBefore(e.root, container.children[i] || null);
      const kids = children.get(o.id) || [];
      if (o.active) place(e.kids, kids);
      const version = versions.get(o.id);
      if (e.version !== version) { update(e, o); e.version = version; }
      if (o.button) nameUnlabelled(e, o, kids);
    });
    while (container.children.length > list.length) container.lastChild.remove();
  };
  const roots = (children.get(0) || []).concat([...children.entries()]
    .filter(([parent]) => parent !== 0 && !objects.has(parent)).flatMap(([, l]) => l));
  place(screenEl, roots);
}

// The on-screen stick and pedals, and the keyboard, as the phone's touch controls.
const axes = { Horizontal: 0, Vertical: 0 };
function setAxis(name, value) {
  value = Math.max(-1, Math.min(1, value));
  if (axes[name] === value) return;
  axes[name] = value;
  send({ t: 'axis', name, value });
}
function setButton(name, down) { send({ t: 'button', name, down }); }

const stick = document.getElementById('stick');
const knob = document.getElementById('knob');
let stickPointer = null;
function moveStick(ev) {
  const box = stick.getBoundingClientRect();
  const x = ((ev.clientX - box.left) / box.width) * 2 - 1;
  const y = -(((ev.clientY - box.top) / box.height) * 2 - 1);
  knob.style.left = `${35 + Math.max(-1, Math.min(1, x)) * 35}px`;
  knob.style.top = `${35 - Math.max(-1, Math.min(1, y)) * 35}px`;
  setAxis('Horizontal', x);
  setAxis('Vertical', y);
}
stick.addEventListener('pointerdown', (ev) => { stickPointer = ev.pointerId; stick.setPointerCapture(ev.pointerId); moveStick(ev); });
stick.addEventListener('pointermove', (ev) => { if (ev.pointerId === stickPointer) moveStick(ev); });
const releaseStick = () => {
  stickPointer = null;
  knob.style.left = knob.style.top = '35px';
  setAxis('Horizontal', 0);
  setAxis('Vertical', 0);
};
stick.addEventListener('pointerup', releaseStick);
stick.addEventListener('pointercancel', releaseStick);

const gas = document.getElementById('gas');
gas.addEventListener('pointerdown', () => setAxis('Vertical', 1));
for (const ev of ['pointerup', 'pointerleave', 'pointercancel']) gas.addEventListener(ev, () => setAxis('Vertical', 0));
const brake = document.getElementById('brake');
brake.addEventListener('pointerdown', () => setButton('Jump', true));
for (const ev of ['pointerup', 'pointerleave', 'pointercancel']) brake.addEventListener(ev, () => setButton('Jump', false));

const keysDown = new Set();
function keyAxes() {
  const k = (...names) => names.some((n) => keysDown.has(n));
  setAxis('Vertical', (k('KeyW', 'ArrowUp') ? 1 : 0) - (k('KeyS', 'ArrowDown') ? 1 : 0));
  setAxis('Horizontal', (k('KeyD', 'ArrowRight') ? 1 : 0) - (k('KeyA', 'ArrowLeft') ? 1 : 0));
}
const kMoveKeys = ['KeyW', 'KeyA', 'KeyS', 'KeyD', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight'];
document.addEventListener('keydown', (ev) => {
  if (ev.target instanceof HTMLInputElement && ev.target.type === 'text') return;
  if (ev.repeat) { if (kMoveKeys.includes(ev.code) || ev.code === 'Space') ev.preventDefault(); return; }
  if (kMoveKeys.includes(ev.code)) { keysDown.add(ev.code); keyAxes(); ev.preventDefault(); }
  else if (ev.code === 'Space') { setButton('Jump', true); ev.preventDefault(); }
  else if (ev.code === 'KeyE') {
    const button = [...objects.values()].find((o) => kEnterExit.includes(o.name) && o.button && o.button.interactable &&
      o.button.enabled && shown(o));
    if (button) send({ t: 'tap', id: button.id });
  }
});
document.addEventListener('keyup', (ev) => {
  if (kMoveKeys.includes(ev.code)) { keysDown.delete(ev.code); keyAxes(); }
  else if (ev.code === 'Space') setButton('Jump', false);
});
window.addEventListener('blur', () => { keysDown.clear(); keyAxes(); });

// On screen: it and every object above it are active.
function shown(o) {
  for (let at = o; at; at = objects.get(at.parent)) if (!at.active) return false;
  return true;
}

connect();
