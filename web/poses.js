// World poses from the bridge's records, whose poses are local to their parents
// (web/PROTOCOL.md): the same composition the phone's transforms use.
'use strict';

const Poses = (() => {
  function multiply(a, b) {
    const [ax, ay, az, aw] = a, [bx, by, bz, bw] = b;
    return [aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
      aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz];
  }

  function rotate(q, v) {
    const [x, y, z, w] = q;
    const t = [2 * (y * v[2] - z * v[1]), 2 * (z * v[0] - x * v[2]), 2 * (x * v[1] - y * v[0])];
    return [v[0] + w * t[0] + y * t[2] - z * t[1], v[1] + w * t[1] + z * t[0] - x * t[2],
      v[2] + w * t[2] + x * t[1] - y * t[0]];
  }

  // { position, rotation, scale } of the record `id` in the world; `cache` spares the
  // parents a second walk when many objects are asked for at once.
  function world(objects, id, cache = new Map()) {
    if (cache.has(id)) return cache.get(id);
    const o = objects.get(id);
    const p = o.pose;
    let pose = { position: [p[0], p[1], p[2]], rotation: [p[3], p[4], p[5], p[6]], scale: [p[7], p[8], p[9]] };
    if (o.parent && objects.has(o.parent)) {
      const up = world(objects, o.parent, cache);
      const at = rotate(up.rotation, pose.position.map((v, i) => v * up.scale[i]));
      pose = {
        position: at.map((v, i) => v + up.position[i]),
        rotation: multiply(up.rotation, pose.rotation),
        scale: pose.scale.map((v, i) => v * up.scale[i]),
      };
    }
    cache.set(id, pose);
    return pose;
  }

  // The way an object faces on the ground: its forward (+z) and right (+x), flattened.
  function heading(rotation) {
    const flat = (v) => { const n = Math.hypot(v[0], v[2]) || 1; return [v[0] / n, v[2] / n]; };
    return { forward: flat(rotate(rotation, [0, 0, 1])), right: flat(rotate(rotation, [1, 0, 0])) };
  }

  return { world, rotate, heading };
})();
