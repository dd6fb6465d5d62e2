#pragma once

namespace board {

// The enter key's state: fewer letters than the word, a full row that is no word, a full dictionary word.
enum class EnterTileStatus { Disabled = 0, NotExistsWord = 1, Available = 2 };

} // namespace board
