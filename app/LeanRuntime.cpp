// The stub's own versions of two parts of the C++ run-time library that
// bring in far more than they do, a third of the stub's code:
// - the throw helpers of the standard containers, which libstdc++ keeps in
//   one object together with every standard exception type and, through
//   them, two whole implementations of std::string;
// - the default terminate handler, which demangles the type name of the
//   exception for a message on stderr (no one sees it in a GUI program)
//   before it aborts.
// A container fails only when memory runs out (a length beyond max_size()
// cannot be asked for with the sizes the installer handles), so each helper
// throws std::bad_alloc, which the install worker reports like any other
// exception. The linker takes these definitions and never opens the
// library's objects that hold the originals.
#include <cstdlib>
#include <exception>
#include <new>

namespace std {

void __throw_bad_alloc() {
    throw bad_alloc();
}

void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}

void __throw_length_error(const char*) {
    throw bad_alloc();
}

}  // namespace std

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
