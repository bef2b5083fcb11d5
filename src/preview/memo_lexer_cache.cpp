/*
 * Makes each style's lexer on its first request, then returns that same one.
 */
#include "preview/memo_lexer_cache.h"

namespace fif {

TMemoLexer* TMemoLexerCache::LexerFor(const TAdvCustomMemoStyler& style) {
    // A new style gets an empty slot here, filled just once below.
    std::unique_ptr<TMemoLexer>& lexer = lexers_[&style];
    if (!lexer) lexer = std::make_unique<TMemoLexer>(style, baseFont_);
    return lexer.get();
}

}  // namespace fif
