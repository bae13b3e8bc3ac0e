"""Stage boards drawn from a recipe: which kinds, how many rows, how dense, which power-ups.

A board is 7 columns wide; design row 0 is the first to come down. Rows are laid out mirrored
around the middle column, as a designer lays them, so a shot to the left meets what a shot to
the right meets. Every draw goes through the caller's random generator, so one seed gives one
board.
"""

import random

COLUMNS = 7
MIDDLE = COLUMNS // 2

# Power-ups that need their own numbers on the board.
POWER_UP_DATA = {
    "PowerUpMaxHpBase": {"HPBase": 5},
    "PowerUpScatterBot": {"BuffDamageMult": 0.5, "ChargeCount": 4, "Duration": 3},
    "PowerUpOreMine": {"Duration": 3, "ActivationCount": 2, "CollectedBalls": 3, "BallBonus": 2,
                       "CooldownReduction": 1, "Damage": 5, "HPMult": 1},
}


class Kinds:
    """The enemy kinds of Enemies.json with their footprints."""

    def __init__(self, enemies):
        self.enemies = enemies

    def size(self, kind):
        record = self.enemies[kind]
        return record.get("Width", 1), record.get("Height", 1)

    def is_boss(self, kind):
        return "Boss" in self.enemies[kind].get("Tags", [])


def _pick(rng, pool):
    kinds = sorted(pool)
    return rng.choices(kinds, weights=[pool[k] for k in kinds])[0]


def _cell(kind):
    return {"Enemy": {"ID": kind}}


def _power_up(power_up):
    entry = {"ID": power_up}
    if power_up in POWER_UP_DATA:
        entry["Data"] = dict(POWER_UP_DATA[power_up])
    return {"PowerUp": entry}


class Board:
    """The cells of one block of rows (a wave, or a chunk) while it is drawn."""

    def __init__(self, kinds, first_row, rows):
        self.kinds = kinds
        self.first_row = first_row
        self.rows = rows
        self.taken = set()
        self.cells = {}

    def free(self, column, row, width=1, height=1):
        if column < 0 or column + width > COLUMNS or row < self.first_row or row + height > self.first_row + self.rows:
            return False
        return all((c, r) not in self.taken for c in range(column, column + width) for r in range(row, row + height))

    def put(self, column, row, cell, width=1, height=1):
        for c in range(column, column + width):
            for r in range(row, row + height):
                self.taken.add((c, r))
        self.cells[(column, row)] = cell

    def place_kind(self, column, row, kind):
        width, height = self.kinds.size(kind)
        if not self.free(column, row, width, height):
            return False
        self.put(column, row, _cell(kind), width, height)
        return True

    def place_mirrored(self, column, row, kind):
        """The kind at `column` and at its mirror; both or neither."""
        width, height = self.kinds.size(kind)
        mirror = COLUMNS - column - width
        if mirror < column + width and mirror != column:
            return False  # the two footprints would overlap
        if not self.free(column, row, width, height) or not self.free(mirror, row, width, height):
            return False
        self.place_kind(column, row, kind)
        if mirror != column:
            self.place_kind(mirror, row, kind)
        return True

    def fill(self, rng, pool, density, rows=None):
        """Every row of `rows` (default all) drawn: each left-half cell, and the middle, holds
        a kind of `pool` with chance `density`; a row left empty gets one pair."""
        for row in rows if rows is not None else range(self.first_row, self.first_row + self.rows):
            placed = False
            for column in range(MIDDLE + 1):
                if rng.random() < density:
                    placed |= self.place_mirrored(column, row, _pick(rng, pool))
            if not placed:
                for column in rng.sample(range(MIDDLE), MIDDLE):
                    if self.place_mirrored(column, row, _pick(rng, pool)):
                        break

    def add_power_ups(self, rng, power_ups):
        """Each power-up on a free cell, nearest to the middle of a row drawn from the block."""
        for power_up in power_ups:
            rows = list(range(self.first_row, self.first_row + self.rows))
            rng.shuffle(rows)
            done = False
            for row in rows:
                for column in (MIDDLE, MIDDLE - 1, MIDDLE + 1, MIDDLE - 2, MIDDLE + 2):
                    if self.free(column, row):
                        self.put(column, row, _power_up(power_up))
                        done = True
                        break
                if done:
                    break

    def add_terrain(self, rng, terrain, count):
        """Ground or wall terrain on `count` mirrored pairs of cells of the block's lower rows:
        ground under an enemy or on a free cell, walls on free cells only."""
        key = "WallTerrain" if terrain.startswith("Wall") else "GroundTerrain"
        rows = list(range(self.first_row, self.first_row + max(1, self.rows // 2)))
        for _ in range(count):
            row = rng.choice(rows)
            column = rng.randrange(MIDDLE)
            for c in (column, COLUMNS - 1 - column):
                cell = self.cells.get((c, row))
                if cell is None:
                    self.cells[(c, row)] = {key: {"ID": terrain}}
                elif key == "GroundTerrain" and "PowerUp" not in cell:
                    cell.setdefault(key, {"ID": terrain})

    def add_boss(self, boss):
        """The boss in the middle of the block's top rows, over anything drawn there before."""
        width, height = self.kinds.size(boss)
        column = MIDDLE - width // 2
        row = self.first_row + self.rows - height
        for c in range(column, column + width):
            for r in range(row, row + height):
                self.taken.discard((c, r))
                self.cells.pop((c, r), None)
        self.put(column, row, _cell(boss), width, height)

    def add_elites(self, rng, elites):
        """Each elite as high in the block as it fits: alone in the middle, else as a mirrored
        pair."""
        for kind in elites:
            width, _ = self.kinds.size(kind)
            for row in range(self.first_row + self.rows - 1, self.first_row - 1, -1):
                if self.place_kind(MIDDLE - width // 2, row, kind):
                    break
                if any(self.place_mirrored(c, row, kind) for c in rng.sample(range(MIDDLE), MIDDLE)):
                    break

    def data(self):
        ordered = sorted(self.cells.items(), key=lambda item: (item[0][1], item[0][0]))
        return {"%d,%d" % key: cell for key, cell in ordered if cell}


def default_wave(kinds, rng, rows, initial, pool, density, power_ups=(), terrain=(), boss=None, elites=()):
    board = Board(kinds, 0, rows)
    if boss:
        board.add_boss(boss)
    board.add_elites(rng, elites)
    board.fill(rng, pool, density)
    board.add_power_ups(rng, power_ups)
    for name, count in terrain:
        board.add_terrain(rng, name, count)
    return {"InitialRowCount": initial, "Data": board.data()}


def random_wave(kinds, rng, rows_to_spawn, initial, pool, density, power_ups=(), elites=(), bodies=4):
    """A wave drawn from chunks: an intro of the light kinds, `bodies` body chunks of the pool
    (each power-up in one of them) and an outro holding the elites."""
    light = {k: w for k, w in pool.items() if k.startswith("Pawn") or k in ("WeakSwordsman", "Skeleton")} or pool
    chunks = {}
    row = 0
    plan = [("Intro", 2, light, density * 0.8, ())]
    for b in range(bodies):
        plan.append(("Body", 2 + b % 2, pool, density, power_ups[b::bodies]))
    plan.append(("Outro", 3, pool, density, ()))
    for index, (role, height, chunk_pool, chunk_density, chunk_power_ups) in enumerate(plan):
        board = Board(kinds, row, height)
        if role == "Outro":
            board.add_elites(rng, elites)
        board.fill(rng, chunk_pool, chunk_density)
        board.add_power_ups(rng, list(chunk_power_ups))
        chunks["Chunk%d" % index] = {
            "ChunkTypes": [role],
            "Weight": 1 if role != "Body" else 1 + (index % 3 == 1),
            "ChunkHeight": height,
            "StartingRowIndex": row,
            "CellData": board.data(),
        }
        row += height
    return {"InitialRowCount": initial, "RowsToSpawn": rows_to_spawn, "Chunks": chunks}


def seeded(name):
    """The generator of one stage: its draws depend on its id alone."""
    return random.Random(sum((i + 1) * ord(ch) for i, ch in enumerate(name)))
