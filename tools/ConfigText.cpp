#include "tools/ConfigText.h"

#include "tools/Utf16.h"
#include "tools/VepackError.h"

namespace vepack {

namespace {

std::string FieldLabel(const ProductDescription& product, std::size_t number) {
    return product.SourceName() + ": field '" + ProductDescription::FieldNames()[number] + "'";
}

std::string EncodeField(const ProductDescription& product, std::size_t number, const CodePage& codePage) {
    const std::string& value = product.Field(number);
    const auto units = Utf8ToUtf16(value);
    if (!units) throw VepackError(FieldLabel(product, number) + " is not valid UTF-8");
    if (value.find(kConfigFieldSeparator) != std::string::npos) {
        throw VepackError(FieldLabel(product, number) + " contains ';', which separates the fields");
    }
    if (value.find('\0') != std::string::npos) {
        throw VepackError(FieldLabel(product, number) + " contains a zero character, which ends the text");
    }
    if (number < kConfigNameFieldCount && units->size() > kConfigNameFieldMaxUnits) {
        throw VepackError(FieldLabel(product, number) + " is " + std::to_string(units->size()) +
                          " characters long; at most " + std::to_string(kConfigNameFieldMaxUnits) + " fit");
    }
    std::string unrepresentable;
    const auto encoded = codePage.Encode(value, &unrepresentable);
    if (!encoded) {
        throw VepackError(FieldLabel(product, number) + ": character '" + unrepresentable +
                          "' cannot be represented in code page " + std::to_string(codePage.Number()));
    }
    return *encoded;
}

CodePage CodePageOf(const ProductDescription& product) {
    try {
        return CodePage(product.CodePageNumber());
    } catch (const VepackError& error) {
        throw VepackError(product.SourceName() + ": codepage: " + error.what());
    }
}

}  // namespace

std::string BuildConfigText(const ProductDescription& product) {
    const CodePage codePage = CodePageOf(product);
    std::string text;
    for (std::size_t i = 0; i < kConfigFieldCount; ++i) {
        if (i > 0) text.push_back(kConfigFieldSeparator);
        text += EncodeField(product, i, codePage);
    }
    if (text.size() > kConfigTextSize) {
        throw VepackError(product.SourceName() + ": the configuration text is " + std::to_string(text.size()) +
                          " bytes in code page " + std::to_string(codePage.Number()) + "; at most " +
                          std::to_string(kConfigTextSize) + " fit");
    }
    text.resize(kConfigTextSize, '\0');
    return text;
}

std::array<std::string, kConfigFieldCount> SplitConfigText(const std::string& stored, const CodePage& codePage) {
    const std::string bytes = stored.substr(0, std::min<std::size_t>(stored.find('\0'), kConfigTextSize));
    const std::string text = codePage.Decode(bytes);
    std::array<std::string, kConfigFieldCount> fields;
    std::size_t start = 0;
    for (std::size_t number = 0; number < kConfigFieldCount && start <= text.size(); ++number) {
        const std::size_t end = std::min(text.find(kConfigFieldSeparator, start), text.size());
        fields[number] = text.substr(start, end - start);
        start = end + 1;
    }
    return fields;
}

}  // namespace vepack
