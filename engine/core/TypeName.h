// The unqualified class name of a type, read from the compiler's function signature.
#pragma once

#include <string>
#include <string_view>

template <class T>
std::string TypeNameOf() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... TypeNameOf() [with T = Foo; ...]"
    auto start = f.find("T = ");
    if (start == std::string_view::npos) return "Object";
    start += 4;
    auto end = f.find_first_of(";]", start);
    std::string_view name = f.substr(start, end - start);
    // Drop namespaces and template arguments' qualifiers in front of the class name.
    auto lt = name.find('<');
    auto scope = name.rfind("::", lt == std::string_view::npos ? name.size() : lt);
    if (scope != std::string_view::npos) name = name.substr(scope + 2);
    return std::string(name);
}
