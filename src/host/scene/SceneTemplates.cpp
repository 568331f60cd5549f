/*
 * Turns one entry of an object list into the objects it stands for. A plain entry comes back as a
 * pointer into the document; a template entry has its variables and overrides gathered by Expand,
 * and Instantiate then copies the template's body, fills in each ${name} and lays the overrides on
 * top. The two call each other when a filled body is itself a template entry, and the chain of
 * names grows by one at each step to stop cycles and runaway depth. A failing entry yields an
 * empty list.
 */
#include "host/scene/SceneTemplates.h"

#include <algorithm>
#include <set>

namespace residue::scene_file {

namespace {

// Deeper than any sensible scene; stops a runaway chain of templates.
constexpr std::size_t kMaxTemplateDepth = 16;

// The text a variable stands for: texts as they are, numbers as written.
bool VariableText(const Json& value, std::string& text) {
    // Booleans, null, lists and objects give false and leave `text` untouched.
    if (value.is_string()) text = value.get<std::string>();
    else if (value.is_number_integer()) text = std::to_string(value.get<long long>());
    else if (value.is_number()) text = value.dump();
    else return false;
    return true;
}

// Replaces every ${name} in one text in a single pass (inserted values are not
// scanned again); names without a value are collected in `missing`.
std::string Fill(const std::string& text, const Json& variables, std::set<std::string>& missing) {
    // With "a${x}b" and x = 7, `open` is 1 and `close` is 4: "a" is copied, "7" is added, `at`
    // becomes 5 and the last append brings the "b".
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find("${", at);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('}', open + 2);
        // A "${" that is never closed counts as plain text: the last append copies it, and nothing
        // is reported as missing.
        if (close == std::string::npos) break;
        out.append(text, at, open - at);
        const std::string name = text.substr(open + 2, close - open - 2);
        std::string value;
        if (variables.contains(name) && VariableText(variables[name], value)) out += value;
        else {
            // The placeholder stays in the text, and the set keeps a name once however often it
            // occurs.
            missing.insert(name);
            out.append(text, open, close - open + 1);
        }
        at = close + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
}

// Fills in every string value of the template (keys stay as written).
void FillAll(Json& value, const Json& variables, std::set<std::string>& missing) {
    // The result is a string even when the variable is a number: "${n}" with n = 3 becomes "3".
    // Numbers, booleans and null in the template are left alone.
    if (value.is_string()) value = Fill(value.get<std::string>(), variables, missing);
    else if (value.is_structured())
        for (auto& item : value) FillAll(item, variables, missing);
}

bool IsTemplateUse(const Json& entry) {
    return entry.is_object() && (entry.contains("use") || entry.contains("repeat"));
}

// These keys steer the expansion, so Expand keeps them out of the overrides.
bool IsTemplateKey(const std::string& key) {
    return key == "use" || key == "with" || key == "repeat" || key == "for" || key == "values";
}

}  // namespace

std::vector<TemplateInstance> TemplateExpander::Expand(const Json& entry, const std::string& place,
                                                       const std::vector<std::string>& chain) const {
    std::vector<TemplateInstance> out;
    if (!IsTemplateUse(entry)) {
        // No template was entered, so the chain goes on unchanged.
        out.push_back({&entry, {}, chain});
        return out;
    }
    if (entry.contains("use") && entry.contains("repeat")) {
        faults_.Add(place, "an entry has either \"use\" or \"repeat\", not both");
        return out;
    }

    Json variables = Json::object();
    if (entry.contains("with")) {
        const Json& with = entry["with"];
        if (!with.is_object()) {
            faults_.Add(place, "with: expected an object of texts, found " + Describe(with));
            return out;
        }
        for (const auto& item : with.items()) {
            std::string text;
            if (!VariableText(item.value(), text)) {
                faults_.Add(place, "with." + item.key() + ": expected a text or number, found " + Describe(item.value()));
                return out;
            }
            // The value is kept in its own type; the conversion above only proves that Fill can
            // turn it into text later.
            variables[item.key()] = item.value();
        }
    }
    // What remains are the overrides. They do not pass through Fill here, so a ${name} in one is
    // not replaced from this entry's own `with`.
    Json overrides = Json::object();
    for (const auto& item : entry.items())
        if (!IsTemplateKey(item.key())) overrides[item.key()] = item.value();

    const bool isUse = entry.contains("use");
    // The key is present either way: IsTemplateUse has made sure of one of the two, and having
    // both was refused above.
    const Json& nameValue = entry[isUse ? "use" : "repeat"];
    if (!nameValue.is_string()) {
        faults_.Add(place, std::string(isUse ? "use" : "repeat") + ": expected a template name, found " +
                               Describe(nameValue));
        return out;
    }
    const std::string name = nameValue.get<std::string>();

    if (isUse) {
        if (entry.contains("for") || entry.contains("values"))
            faults_.Add(place, "\"for\" and \"values\" belong to \"repeat\", not \"use\"");
        else
            Instantiate(name, variables, overrides, place, chain, out);
        return out;
    }

    const Json* forValue = entry.contains("for") ? &entry["for"] : nullptr;
    const Json* values = entry.contains("values") ? &entry["values"] : nullptr;
    if (!forValue || !forValue->is_string() || forValue->get<std::string>().empty()) {
        faults_.Add(place, "for: expected the name of the variable to repeat over");
        return out;
    }
    if (!values || !values->is_array()) {
        faults_.Add(place, "values: expected a list of texts, found " + (values ? Describe(*values) : "nothing"));
        return out;
    }
    const std::string variable = forValue->get<std::string>();
    // The whole list is checked before the first object is made, so one bad value means no objects
    // at all. An empty list passes and makes none, without a fault.
    for (std::size_t i = 0; i < values->size(); ++i) {
        std::string text;
        if (!VariableText((*values)[i], text)) {
            faults_.Add(place, "values[" + std::to_string(i) + "]: expected a text or number, found " +
                                   Describe((*values)[i]));
            return {};
        }
    }
    for (const Json& value : *values) {
        // The loop variable replaces a `with` value of the same name, and each round overwrites
        // the one before.
        variables[variable] = value;
        // The variables are the same for every value, so a template that
        // cannot be filled in fails once rather than once per value.
        if (!Instantiate(name, variables, overrides, place, chain, out)) return {};
    }
    return out;
}

// Makes the objects of one template and appends them to `out`. True means at least one was
// appended; on false `out` is as it was, which Expand relies on to drop a repeat as a whole.
bool TemplateExpander::Instantiate(const std::string& name, const Json& variables, const Json& overrides,
                                   const std::string& place, const std::vector<std::string>& chain,
                                   std::vector<TemplateInstance>& out) const {
    if (!templates_.is_object() || !templates_.contains(name)) {
        faults_.Add(place, "unknown template " + Quoted(name));
        return false;
    }
    // If a uses b and b uses a, the chain is [a, b] when a comes up again, and the search finds
    // it.
    if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
        faults_.Add(place, "template " + Quoted(name) + " is used inside itself");
        return false;
    }
    // Sixteen names in the chain are allowed; entering a seventeenth template fails.
    if (chain.size() >= kMaxTemplateDepth) {
        faults_.Add(place, "templates are nested more than " + std::to_string(kMaxTemplateDepth) + " deep");
        return false;
    }
    const Json& body = templates_[name];
    if (!body.is_object()) return false;  // reported once where the templates are read

    // FillAll edits in place, so it works on a copy; the template must keep its placeholders for
    // the next use.
    Json filled = body;
    std::set<std::string> missing;
    FillAll(filled, variables, missing);
    if (!missing.empty()) {
        for (const std::string& variable : missing)
            faults_.Add(place, "template " + Quoted(name) + ": no value for ${" + variable + "}");
        return false;
    }

    // The chain is copied so that only templates inside this one see its name; using the same
    // template twice side by side is no cycle.
    std::vector<std::string> innerChain = chain;
    innerChain.push_back(name);
    std::vector<TemplateInstance> made;
    // A template may itself be a `use` of another template, whose instances
    // are made ones too; a plain body becomes the one instance here.
    if (IsTemplateUse(filled)) made = Expand(filled, place, innerChain);
    else made.push_back({nullptr, std::move(filled), std::move(innerChain)});
    // Empty when the inner entry failed or repeated over an empty list.
    if (made.empty()) return false;
    for (TemplateInstance& instance : made) {
        // Each instance here came from a template, so its object is in `made`. An override
        // replaces the whole value of its key, without merging, and comes after the inner
        // template's overrides, so the outermost wins: inner "x": 1 and outer "x": 2 give 2.
        for (const auto& item : overrides.items()) instance.made[item.key()] = item.value();
        out.push_back(std::move(instance));
    }
    return true;
}

}  // namespace residue::scene_file
