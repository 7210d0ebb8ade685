#pragma once
// A tile set's length setting. Kept for the tile sets' data; nothing reads it.
struct TileSetConfig {
    float Length = 0;
};
