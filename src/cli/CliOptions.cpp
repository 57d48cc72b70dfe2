#include "cli/CliOptions.h"

#include "cli/CliSupport.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace tarkun::cli {

std::string optionName(const CliOption& option)
{
    return option.longName.empty() ? std::string("-") + option.shortName : "--" + option.longName;
}

namespace {

std::string canonical(const CliArgs& args, const std::string& name)
{
    if (std::find(args.declared.begin(), args.declared.end(), name) == args.declared.end())
        throw std::logic_error("option " + name + " is not in the command's table");
    for (const auto& [shortForm, longForm] : args.aliases)
        if (name == shortForm)
            return longForm;
    return name;
}

std::vector<std::string> choicesOf(const CliOption& option)
{
    std::vector<std::string> words;
    if (option.valueName.find('|') == std::string::npos)
        return words;
    std::stringstream in(option.valueName);
    for (std::string word; std::getline(in, word, '|');)
        words.push_back(word);
    return words;
}

// "name, type, size or none"
std::string listed(const std::vector<std::string>& words)
{
    std::string out;
    for (size_t i = 0; i < words.size(); ++i)
        out += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return out;
}

std::string needsValue(const std::string& typed, const CliOption& o)
{
    return "option " + typed + " needs a value (" + o.valueName + ")";
}

} // namespace

bool CliArgs::has(const std::string& name) const
{
    const std::string key = canonical(*this, name);
    return std::any_of(options.begin(), options.end(), [&](const auto& o) { return o.first == key; });
}

std::string CliArgs::value(const std::string& name, const std::string& fallback) const
{
    const std::string key = canonical(*this, name);
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->first == key)
            return it->second;
    return fallback;
}

CliArgs parseOptions(const std::vector<std::string>& args, const CliOptions& options)
{
    CliArgs out;
    for (const CliOption& o : options) {
        if (o.shortName != 0 && !o.longName.empty())
            out.aliases.emplace_back(std::string("-") + o.shortName, "--" + o.longName);
        if (o.shortName != 0)
            out.declared.push_back(std::string("-") + o.shortName);
        if (!o.longName.empty())
            out.declared.push_back("--" + o.longName);
    }

    auto take = [&](const CliOption& o, const std::string& typed, const std::string& value) {
        const std::vector<std::string> choices = choicesOf(o);
        if (!choices.empty() && std::find(choices.begin(), choices.end(), value) == choices.end())
            throw UsageError(typed + " takes " + listed(choices));
        out.options.emplace_back(optionName(o), value);
    };
    bool onlyOperands = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (onlyOperands || a.size() < 2 || a[0] != '-') {
            out.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            onlyOperands = true;
            continue;
        }
        if (a[1] == '-') {
            const size_t eq = a.find('=');
            const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
            const auto o = std::find_if(options.begin(), options.end(),
                                        [&](const CliOption& c) { return !c.longName.empty() && c.longName == name; });
            const std::string typed = "--" + name;
            if (o == options.end())
                throw UsageError("unknown option " + typed);
            if (o->valueName.empty()) {
                if (eq != std::string::npos)
                    throw UsageError("option " + typed + " takes no value");
                take(*o, typed, "");
            } else if (eq != std::string::npos) {
                take(*o, typed, a.substr(eq + 1));
            } else {
                if (i + 1 >= args.size())
                    throw UsageError(needsValue(typed, *o));
                take(*o, typed, args[++i]);
            }
            continue;
        }
        // Short options, bundled: "-fa", "-Cdir", "-fC dir".
        for (size_t k = 1; k < a.size(); ++k) {
            const char c = a[k];
            const auto o = std::find_if(options.begin(), options.end(),
                                        [&](const CliOption& opt) { return opt.shortName != 0 && opt.shortName == c; });
            const std::string typed = std::string("-") + c;
            if (o == options.end())
                throw UsageError("unknown option " + (k == 1 ? a : typed));
            if (o->valueName.empty()) {
                take(*o, typed, "");
                continue;
            }
            if (k + 1 < a.size()) {
                take(*o, typed, a.substr(k + 1));
            } else {
                if (i + 1 >= args.size())
                    throw UsageError(needsValue(typed, *o));
                take(*o, typed, args[++i]);
            }
            break;
        }
    }
    for (const CliOption& o : options)
        for (const std::string& other : o.conflicts)
            if (out.has(optionName(o)) && out.has(other))
                throw UsageError(optionName(o) + " and " + canonical(out, other) + " cannot be given together");
    return out;
}

OperandCount countOperands(const std::string& operands)
{
    OperandCount n;
    std::stringstream in(operands);
    int depth = 0;
    for (std::string word; in >> word;) {
        if (word == "|")
            continue;
        const bool opens = word.front() == '[';
        depth += static_cast<int>(std::count(word.begin(), word.end(), '['));
        const bool optional = depth > 0;
        depth -= static_cast<int>(std::count(word.begin(), word.end(), ']'));
        if (word.find("...") != std::string::npos)
            n.most = static_cast<size_t>(-1);
        else if (n.most != static_cast<size_t>(-1))
            ++n.most;
        if (!optional && !opens)
            ++n.least;
    }
    return n;
}

std::string wrapText(const std::string& text, size_t width, size_t indent, std::string line)
{
    std::string out;
    bool fresh = true; // nothing but the prefix or the indent on the line yet
    std::stringstream in(text);
    for (std::string word; in >> word;) {
        if (!fresh && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line = std::string(indent, ' ');
            fresh = true;
        }
        if (!fresh)
            line += ' ';
        line += word;
        fresh = false;
    }
    return out + line;
}

std::string formatOptions(const CliOptions& options, size_t width)
{
    // "  -C, --directory=DIR", "      --force", "  -o FILE"
    std::vector<std::string> spellings;
    size_t column = 0;
    for (const CliOption& o : options) {
        std::string spelling = "  ";
        if (o.shortName != 0)
            spelling += std::string("-") + o.shortName + (o.longName.empty() ? "" : ", ");
        else
            spelling += "    ";
        if (!o.longName.empty())
            spelling += "--" + o.longName + (o.valueName.empty() ? "" : "=" + o.valueName);
        else if (!o.valueName.empty())
            spelling += " " + o.valueName;
        spellings.push_back(spelling);
        column = std::max(column, spelling.size() + 2);
    }
    column = std::min<size_t>(column, 26);
    std::string out;
    for (size_t i = 0; i < options.size(); ++i) {
        std::string line = spellings[i];
        if (line.size() + 2 > column) {
            out += line + "\n";
            line.clear();
        }
        line.append(column - line.size(), ' ');
        out += wrapText(options[i].help, width, column, line) + "\n";
    }
    return out;
}

} // namespace tarkun::cli
