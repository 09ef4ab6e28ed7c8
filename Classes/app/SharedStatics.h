#pragma once
// Every shared static member by its qualified name, so the entry (for hosts) and
// tests can read and write them ("CharacterSelectionScene::charSelected").

#include <string>
#include <vector>

namespace engine {
class JsonWriter;
}

namespace SharedStatics {

// False when the name is unknown or the value does not parse for its type.
bool set(const std::string& name, const std::string& value);
// Whether set() would take it; writes nothing.
bool canSet(const std::string& name, const std::string& value);
// Every member back to the value it had when the program started.
void reset();
// The names in dump order.
std::vector<std::string> names();
// One JSON object: name -> number, or array for flag arrays.
void dump(engine::JsonWriter& json);

}  // namespace SharedStatics
