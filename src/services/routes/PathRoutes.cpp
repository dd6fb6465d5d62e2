/*
 * Turns each route pattern into a list of pieces once, in Add, and matches request paths against
 * those lists by recursive backtracking. Install registers one handler per method with the server;
 * that handler calls Find, which tries the routes in the order they were added and fills the
 * captures for the one that fits. The handler reads the table at request time, but methods are
 * registered only during Install, so the first route of a method must be added before it.
 */
#include "services/routes/PathRoutes.h"

#include <stdexcept>
#include <utility>

#include <httplib.h>

namespace services {

// Splits the pattern into literal runs and braced pieces: "/v1/{id}/items" becomes Literal "/v1/",
// Identifier, Literal "/items". The route joins the table in the last step, so a pattern that
// throws leaves the table as it was.
void PathRoutes::Add(std::string method, std::string_view pattern, Handler handler) {
    Route route{std::move(method), {}, std::move(handler)};
    std::string literal;
    // Ends the current literal run. The check for empty text avoids blank pieces where a brace
    // opens the pattern or two braced pieces touch.
    const auto flush = [&] {
        if (!literal.empty()) route.pieces.push_back({Piece::Kind::Literal, {std::move(literal)}});
        literal.clear();
    };
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '{') {
            literal += pattern[at];
            continue;
        }
        const std::size_t close = pattern.find('}', at);
        if (close == std::string_view::npos) throw std::invalid_argument("a route piece is not closed");
        const std::string_view body = pattern.substr(at + 1, close - at - 1);
        flush();
        Piece piece;
        if (body.empty()) {
            piece.kind = Piece::Kind::Segment;
        } else if (body == "*") {
            piece.kind = Piece::Kind::AnySegment;
        } else if (body == "id") {
            piece.kind = Piece::Kind::Identifier;
        } else {
            piece.kind = Piece::Kind::Choice;
            for (std::size_t start = 0;;) {
                const std::size_t bar = body.find('|', start);
                // For the last word bar is npos, and substr cuts the oversized length to the end
                // of the body.
                piece.words.emplace_back(body.substr(start, bar - start));
                if (bar == std::string_view::npos) break;
                start = bar + 1;
            }
        }
        route.pieces.push_back(std::move(piece));
        // The loop's own increment then steps past the closing brace.
        at = close;
    }
    flush();
    routes_.push_back(std::move(route));
}

// Matches the pieces from `piece` on against the path from `at` on; it succeeds only when both run
// out together, so a path with text left over fails. Literals add no capture, hence captures[1]
// belongs to the first braced piece. On failure the captures are as they were on entry, because
// each attempt pops what it pushed.
bool PathRoutes::Match(const std::vector<Piece>& pieces, std::size_t piece, std::string_view path,
                       std::size_t at, Captures& captures) {
    if (piece == pieces.size()) return at == path.size();
    const Piece& p = pieces[piece];
    const std::string_view rest = path.substr(at);
    switch (p.kind) {
    case Piece::Kind::Literal:
        return rest.starts_with(p.words[0]) &&
               Match(pieces, piece + 1, path, at + p.words[0].size(), captures);
    case Piece::Kind::Choice:
        // Words are tried in the order written, and a later one still gets its turn if the rest
        // fails: "{a|ab}" on "ab" takes "a" first, finds "b" left over, then takes "ab".
        for (const auto& word : p.words) {
            if (!rest.starts_with(word)) continue;
            captures.emplace_back(word);
            if (Match(pieces, piece + 1, path, at + word.size(), captures)) return true;
            captures.pop_back();
        }
        return false;
    case Piece::Kind::Segment:
    case Piece::Kind::AnySegment:
    case Piece::Kind::Identifier: {
        const auto takes = [&p](char c) {
            if (p.kind != Piece::Kind::Identifier) return c != '/';
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-';
        };
        std::size_t longest = 0;
        while (longest < rest.size() && takes(rest[longest]))
            ++longest;
        // With "{id}-x" and the path "a-b-x" all five characters qualify; lengths 5 and 4 leave no
        // "-x" to match, and length 3 succeeds with the capture "a-b". If nothing qualifies,
        // AnySegment still tries length 0 once, while the other two kinds fail.
        const std::size_t shortest = p.kind == Piece::Kind::AnySegment ? 0 : 1;
        // Longest first, as the regex's greedy group; shorter when the rest needs it.
        for (std::size_t length = longest + 1; length-- > shortest;) {
            captures.emplace_back(rest.substr(0, length));
            if (Match(pieces, piece + 1, path, at + length, captures)) return true;
            captures.pop_back();
        }
        return false;
    }
    }
    return false;
}

const PathRoutes::Handler* PathRoutes::Find(const std::string& method, const std::string& path,
                                            Captures& captures) const {
    const std::string& wanted = method == "HEAD" ? std::string("GET") : method;
    for (const auto& route : routes_) {
        if (route.method != wanted) continue;
        // Starts afresh for every candidate, with the whole path at index 0.
        captures.assign(1, path);
        if (Match(route.pieces, 0, path, 0, captures)) return &route.handler;
    }
    captures.clear();
    return nullptr;
}

void PathRoutes::Install(httplib::Server& server) const {
    const auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
        Captures captures;
        const Handler* handler = Find(req.method, req.path, captures);
        if (!handler) {
            res.status = 404;
            return;
        }
        (*handler)(req, res, captures);
    };
    // Matches every path, new lines included; a class such as [\s\S] costs a hundred times more to
    // compile.
    const std::string everything = "(?:.|\\n)*";
    for (const Route& route : routes_) {
        // Only the first route of a method registers the catch-all; a second one would hold the
        // same dispatch. A method outside the five below is reported here by an exception, not in
        // Add.
        bool seen = false;
        for (const Route& earlier : routes_) {
            if (&earlier == &route) break;
            seen = seen || earlier.method == route.method;
        }
        if (seen) continue;
        if (route.method == "GET")
            server.Get(everything, dispatch);
        else if (route.method == "POST")
            server.Post(everything, dispatch);
        else if (route.method == "PUT")
            server.Put(everything, dispatch);
        else if (route.method == "DELETE")
            server.Delete(everything, dispatch);
        else if (route.method == "PATCH")
            server.Patch(everything, dispatch);
        else
            throw std::invalid_argument("no route method " + route.method);
    }
}

} // namespace services
