#pragma once
// What a back end keeps of an entry it read (a state's, a workbook's, a
// sheet's, a master's or a shape's) beyond what the model holds of it, so
// that writing the entry back gives it as it was read. Only the back end
// that read it knows its form; it never changes once read.
//
// A document read from a file keeps that file otherwise (visio::DocumentSource):
// one per document, which the file's writer brings up to date as it saves.

namespace cabledraw::sim {

struct KeptEntry {
    virtual ~KeptEntry() = default;
};

}  // namespace cabledraw::sim
