// Reads an IFC model with web-ifc (an IFC reader independent of ours) and prints, as
// JSON, every property set related to an element: the element's id, the set's name
// and its single values (name, IFC type, value), plus whether all GlobalIds are unique,
// the ids of all entities it read (an id given twice is read once) and the ids that
// entities refer to but no entity has (dangling references).
//   node read_psets.js <model.ifc>
'use strict';
const fs = require('fs');
const WebIFC = require('web-ifc');

// STEP's \X2\hhhh\X0\ escapes, should the reader leave them in a text.
function decode(text) {
  if (typeof text !== 'string') return text;
  return text.replace(/\\X2\\((?:[0-9A-F]{4})+)\\X0\\/g, (_, hex) =>
    String.fromCharCode(...hex.match(/.{4}/g).map((h) => parseInt(h, 16))));
}

async function main() {
  const file = process.argv[2];
  const api = new WebIFC.IfcAPI();
  await api.Init();
  const model = api.OpenModel(new Uint8Array(fs.readFileSync(file)));
  const sets = [];
  const rels = api.GetLineIDsWithType(model, WebIFC.IFCRELDEFINESBYPROPERTIES);
  for (let i = 0; i < rels.size(); ++i) {
    const rel = api.GetLine(model, rels.get(i));
    const set = api.GetLine(model, rel.RelatingPropertyDefinition.value);
    if (!set) continue;  // a dangling reference, listed below
    const values = [];
    for (const ref of set.HasProperties || []) {
      const p = api.GetLine(model, ref.value);
      const v = p.NominalValue;
      values.push({
        name: decode(p.Name && p.Name.value),
        type: v ? (v.constructor && v.constructor.name !== 'Object' ? v.constructor.name : v.type) : null,
        typeName: v && v.name ? v.name : null,
        value: v ? decode(v.value) : null,
      });
    }
    sets.push({
      elements: rel.RelatedObjects.map((o) => '#' + o.value),
      name: decode(set.Name && set.Name.value),
      values,
    });
  }
  const ids = [];
  const entities = [];
  const referenced = new Set();
  // The references among an entity's arguments, nested lists included.
  const collect = (value) => {
    if (Array.isArray(value)) value.forEach(collect);
    else if (value && value.type === WebIFC.REF) referenced.add(value.value);
  };
  const all = api.GetAllLines(model);
  for (let i = 0; i < all.size(); ++i) {
    entities.push(all.get(i));
    const line = api.GetLine(model, all.get(i));
    if (line && line.GlobalId && line.GlobalId.value) ids.push(line.GlobalId.value);
    collect(api.GetRawLineData(model, all.get(i)).arguments);
  }
  api.CloseModel(model);
  const known = new Set(entities);
  const dangling = [...referenced].filter((id) => !known.has(id)).sort((a, b) => a - b);
  process.stdout.write(JSON.stringify({ sets, globalIds: ids.length,
    uniqueGlobalIds: new Set(ids).size === ids.length,
    entities: entities.sort((a, b) => a - b), dangling }, null, 1) + '\n');
}

main().catch((e) => {
  process.stderr.write(String(e && e.stack || e) + '\n');
  process.exit(1);
});
