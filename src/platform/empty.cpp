// An empty translation unit for a folder that has no sources yet.
namespace hh::empty_library {}
