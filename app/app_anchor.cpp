// Keeps the app library non-empty until every subsystem has sources of its own.
namespace qv::app { int anchor = 0; }
