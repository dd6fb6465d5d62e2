#pragma once
// The routes of a stand-in's loopback server, matched without std::regex. httplib compiles a regex
// for every route it is given and tries them one by one on each request; a server of two dozen
// routes spent more at each start compiling them than it spends answering. The server gets one
// catch-all route per method instead, and the request goes to the route of this table that matches
// its whole path, first added first.
//
// A pattern is literal text with pieces in braces, each a group of the captures:
//   {}        one or more characters other than '/'          (the regex ([^/]+))
//   {*}       any number of characters other than '/'        (([^/]*))
//   {id}      one or more of A-Z a-z 0-9 _ -                 (([A-Za-z0-9_-]+))
//   {a|b|c}   one of the words                               ((a|b|c))
// A piece matches as its regex would, trying every length; HEAD requests take the GET routes, as in
// httplib. A path no route takes is answered 404, as httplib does.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace services {

class PathRoutes {
public:
    // [0] the whole path, then one entry per piece of the pattern.
    using Captures = std::vector<std::string>;
    using Handler = std::function<void(const httplib::Request&, httplib::Response&, const Captures&)>;

    void Add(std::string method, std::string_view pattern, Handler handler);
    // The handler of the first route for the method that matches the whole path (captures filled), or
    // null.
    const Handler* Find(const std::string& method, const std::string& path, Captures& captures) const;
    // Routes every request of the server through the table. The table must outlive the server.
    void Install(httplib::Server& server) const;

private:
    struct Piece {
        enum class Kind { Literal, Segment, AnySegment, Identifier, Choice };
        Kind kind = Kind::Literal;
        std::vector<std::string> words; // the literal text, or the choices
    };
    struct Route {
        std::string method;
        std::vector<Piece> pieces;
        Handler handler;
    };

    static bool Match(const std::vector<Piece>& pieces, std::size_t piece, std::string_view path,
                      std::size_t at, Captures& captures);

    std::vector<Route> routes_;
};

} // namespace services
