// The C++20 coroutine names under std, also with a standard library that still keeps them in
// std::experimental (the browser build's): routines are written against std either way.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
// The compiler finds the traits in std::experimental by itself; naming them in std as well
// would be refused as a mix of the two.
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
