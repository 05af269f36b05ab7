/*
 * Validates a JSON document by recursion over the schema: each keyword of a schema object is
 * tested by itself against the current value, and the walk descends into properties, array items
 * and referenced definitions while the path grows with it. Findings are gathered in one shared
 * list instead of being thrown, so a single run can report several breaches. The oneOf branches
 * use that same list as scratch space and cut it back afterwards. Check empties the list first, so
 * one checker can serve several documents in turn.
 */
#pragma once
// A checker for the part of JSON Schema that docs/grafopt-solve.schema.json
// uses: type (one or a list), enum, required, properties,
// additionalProperties: false, items, minimum, maximum, oneOf and local
// "$ref": "#/$defs/NAME". Annotations (title, description, $schema, $id)
// are skipped; any other keyword is reported, so the schema cannot quietly
// use more than is checked.

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace grafopt::testing {

class SchemaChecker {
 public:
  explicit SchemaChecker(nlohmann::json schema) : root_(std::move(schema)) {}

  // The places where `doc` breaks the schema ("/vertexes/0/z: not number"),
  // none when it holds.
  std::vector<std::string> Check(const nlohmann::json& doc) {
    errors_.clear();
    Walk(root_, doc, "");
    return errors_;
  }

 private:
  static bool HasType(const nlohmann::json& v, const std::string& type) {
    if (type == "object") return v.is_object();
    if (type == "array") return v.is_array();
    if (type == "string") return v.is_string();
    if (type == "boolean") return v.is_boolean();
    if (type == "null") return v.is_null();
    if (type == "number") return v.is_number();
    // A float without a fraction counts as an integer: 3.0 passes, 3.5 does not.
    if (type == "integer") {
      return v.is_number_integer() ||
             (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>());
    }
    return false;
  }

  // Tries a schema without leaving its errors behind: with 2 errors before and 3 more from the
  // walk, the list is cut back to 2 and the answer is false.
  bool Holds(const nlohmann::json& schema, const nlohmann::json& v) {
    const std::size_t before = errors_.size();
    Walk(schema, v, "");
    const bool ok = errors_.size() == before;
    errors_.resize(before);
    return ok;
  }

  void Fail(const std::string& path, const std::string& what) {
    errors_.push_back((path.empty() ? "/" : path) + ": " + what);
  }

  void Walk(const nlohmann::json& schema, const nlohmann::json& v, const std::string& path) {
    for (const auto& [key, rule] : schema.items()) {
      if (key == "title" || key == "description" || key == "$schema" || key == "$id" ||
          key == "$defs") {
        continue;
      }
      if (key == "$ref") {
        const std::string ref = rule.get<std::string>();
        const std::string prefix = "#/$defs/";
        // The prefix test must come first: substr throws if the text is shorter than the prefix.
        // "#/$defs/vertex" looks up "vertex", from the root however deep the reference stands.
        if (ref.rfind(prefix, 0) != 0 || !root_["$defs"].contains(ref.substr(prefix.size()))) {
          Fail(path, "unknown $ref " + ref);
          continue;
        }
        Walk(root_["$defs"][ref.substr(prefix.size())], v, path);
      } else if (key == "type") {
        bool any = false;
        // A single type name is wrapped in an array so that both forms share the loop.
        for (const auto& t : rule.is_array() ? rule : nlohmann::json::array({rule})) {
          any = any || HasType(v, t.get<std::string>());
        }
        // dump() keeps the JSON quotes, so the message ends in: not "number".
        if (!any) Fail(path, "not " + rule.dump());
      } else if (key == "enum") {
        bool any = false;
        for (const auto& e : rule) any = any || e == v;
        if (!any) Fail(path, v.dump() + " not in " + rule.dump());
      } else if (key == "required") {
        if (!v.is_object()) continue;
        for (const auto& name : rule) {
          if (!v.contains(name.get<std::string>())) Fail(path, "missing " + name.dump());
        }
      } else if (key == "properties") {
        if (!v.is_object()) continue;
        for (const auto& [name, sub] : rule.items()) {
          // The const operator[] requires the key to exist, hence contains() first; an absent
          // property is a matter for "required".
          if (v.contains(name)) Walk(sub, v[name], path + "/" + name);
        }
      } else if (key == "additionalProperties") {
        // Only the literal false restricts anything here; the permitted names come from
        // "properties" in the same schema object.
        if (!v.is_object() || rule != false) continue;
        for (const auto& [name, value] : v.items()) {
          if (!schema.contains("properties") || !schema["properties"].contains(name)) {
            Fail(path, "unexpected property " + name);
          }
        }
      } else if (key == "items") {
        if (!v.is_array()) continue;
        for (std::size_t i = 0; i < v.size(); ++i) Walk(rule, v[i], path + "/" + std::to_string(i));
      } else if (key == "minimum") {
        if (v.is_number() && v.get<double>() < rule.get<double>()) Fail(path, "below minimum");
      } else if (key == "maximum") {
        if (v.is_number() && v.get<double>() > rule.get<double>()) Fail(path, "above maximum");
      } else if (key == "oneOf") {
        // Exactly one branch must hold: 5 against integer and number gives "2 of oneOf hold".
        int holding = 0;
        for (const auto& sub : rule) holding += Holds(sub, v) ? 1 : 0;
        if (holding != 1) Fail(path, std::to_string(holding) + " of oneOf hold");
      } else {
        Fail(path, "keyword the checker does not know: " + key);
      }
    }
  }

  nlohmann::json root_;
  std::vector<std::string> errors_;
};

}  // namespace grafopt::testing
