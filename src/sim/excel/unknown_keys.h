#pragma once
// What a state file held of the state, a workbook or a sheet that this
// model does not know. Only the back end that read it knows its form: it
// keeps it here to write it back as it was loaded.

namespace cabledraw::sim::excel {

struct UnknownKeys {
    virtual ~UnknownKeys() = default;
};

}  // namespace cabledraw::sim::excel
