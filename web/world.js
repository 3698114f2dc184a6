// The phone's 3D world behind its interface, drawn with the machine's three.js from
// the same records app.js receives. There are no meshes on the wire, only their names:
// each renderer is a proxy shape (a wheel a cylinder, a character a capsule, a body or
// a prop a box) in its materials' colour, placed by the pose hierarchy and seen through
// the phone's active camera.
'use strict';

const World3D = (() => {
  const canvas = document.getElementById('world');
  let renderer = null;
  try {
    renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
  } catch (e) {
    // A browser without WebGL keeps the interface and draws no world.
    return { show() {} };
  }
  const scene = new THREE.Scene();
  scene.background = new THREE.Color(0x9cc4e4);
  scene.add(new THREE.HemisphereLight(0xffffff, 0x556655, 0.7));
  const sun = new THREE.DirectionalLight(0xffffff, 0.8);
  sun.position.set(30, 60, -20);
  scene.add(sun);
  const ground = new THREE.Mesh(new THREE.PlaneGeometry(400, 400),
    new THREE.MeshStandardMaterial({ color: 0x6f8f5a, roughness: 1 }));
  ground.rotation.x = -Math.PI / 2;
  scene.add(ground);
  const camera = new THREE.PerspectiveCamera(60, 1, 0.3, 1000);
  const shapes = new Map();  // id -> { mesh, key }

  // The phone's space is left-handed (+z ahead); three.js's is right-handed: z is mirrored.
  const place = (object, pose) => {
    object.position.set(pose.position[0], pose.position[1], -pose.position[2]);
    object.quaternion.set(-pose.rotation[0], -pose.rotation[1], pose.rotation[2], pose.rotation[3]);
  };

  function colourOf(materials) {
    for (const slot of ['_CorVeiculo', '_CorRoda', '_Color']) {
      const m = materials.find((x) => x.colors && x.colors[slot]);
      if (m) return m.colors[slot];
    }
    return [0.6, 0.6, 0.6, 1];
  }
  const floatOf = (materials, slots, fallback) => {
    for (const m of materials) for (const s of slots) if (m.floats && s in m.floats) return m.floats[s];
    return fallback;
  };

  // The proxy's geometry by what its mesh name says it is, in metres.
  function geometryOf(o) {
    const mesh = String(o.renderer.mesh || '') + ' ' + o.name;
    if (/rodas|Roda|Pneu/.test(mesh)) {
      const g = new THREE.CylinderGeometry(0.4, 0.4, 0.25, 20);
      g.rotateZ(Math.PI / 2);
      return g;
    }
    if (/personagens/.test(mesh)) {
      const g = new THREE.CylinderGeometry(0.28, 0.28, 1.7, 12);
      g.translate(0, 0.85, 0);
      return g;
    }
    if (/Carroceria|carros/.test(mesh)) {
      const g = new THREE.BoxGeometry(1.8, 1.2, 4.2);
      g.translate(0, 0.75, 0);
      return g;
    }
    return new THREE.BoxGeometry(0.5, 0.5, 0.5);
  }

  function shapeFor(o) {
    const materials = o.renderer.materials || [];
    const key = JSON.stringify([o.renderer.mesh, o.name, materials]);
    const had = shapes.get(o.id);
    if (had && had.key === key) return had.mesh;
    if (had) { scene.remove(had.mesh); had.mesh.geometry.dispose(); had.mesh.material.dispose(); }
    const [r, g, b, a] = colourOf(materials);
    const material = new THREE.MeshStandardMaterial({
      color: new THREE.Color(r, g, b),
      metalness: Math.min(1, Math.max(0, floatOf(materials, ['_Metalico', '_Metallic'], 0))),
      roughness: 1 - Math.min(1, Math.max(0, floatOf(materials, ['_Brilho', '_Glossiness'], 0.3)) * 0.8),
      transparent: a < 1,
      opacity: a,
    });
    const mesh = new THREE.Mesh(geometryOf(o), material);
    scene.add(mesh);
    shapes.set(o.id, { mesh, key });
    return mesh;
  }

  const shown = (objects, o) => {
    for (let at = o; at; at = objects.get(at.parent)) if (!at.active) return false;
    return true;
  };

  let pending = false;
  // Draws the world as the records now say, at most once a frame.
  function show(objects, cameraId) {
    if (pending) return;
    pending = true;
    requestAnimationFrame(() => {
      pending = false;
      const cache = new Map();
      const seen = new Set();
      for (const o of objects.values()) {
        if (o.ui || !o.renderer || !o.renderer.enabled || !shown(objects, o)) continue;
        const mesh = shapeFor(o);
        place(mesh, Poses.world(objects, o.id, cache));
        seen.add(o.id);
      }
      for (const [id, s] of shapes)
        if (!seen.has(id)) { scene.remove(s.mesh); s.mesh.geometry.dispose(); s.mesh.material.dispose(); shapes.delete(id); }
      const lens = objects.get(cameraId);
      if (lens && lens.camera) {
        place(camera, Poses.world(objects, lens.id, cache));
        // Its lens looks along +z, three.js's along -z, which the mirror already turned it to.
        camera.fov = lens.camera.fov;
        camera.near = lens.camera.near;
        camera.far = lens.camera.far;
      }
      const width = window.innerWidth, height = window.innerHeight;
      renderer.setSize(width, height, false);
      camera.aspect = width / height;
      camera.updateProjectionMatrix();
      renderer.render(scene, camera);
    });
  }

  return { show };
})();
