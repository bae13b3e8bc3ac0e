#pragma once
// The mesh parts of the "Mesh" enemy kinds, under "Prefabs/EnemyMesh/<skin>/<skin>": the
// faceted core of each crystal, drawn over the crystal's animated body. Its toon colour takes
// the hit flashes and fades of MeshEnemyScript; the rotating kind's core spins with its
// collider (EnemyMeshRotateScript), and stops with it.

/// Registers the crystal cube's and the crystal star's mesh templates.
void RegisterEnemyMeshTemplates();
