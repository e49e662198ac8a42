function [ok, errors, warnings] = compile_in_process(gateway, model_file, out, compact)
% COMPILE_IN_PROCESS  Compiles through the MEX gateway, the file `gateway`
% (tarn_gateway.<mexext>): [ok, errors, warnings] as the gateway returns
% them. The gateway is machine code and sits with the library, off the
% toolbox's folders, so its folder is put on the path for the call only,
% unless it was there already.
folder = fileparts(gateway);
if ~any(strcmp(folder, strsplit(path, pathsep)))
  addpath(folder);
  restore = onCleanup(@() rmpath(folder));
end
[ok, errors, warnings] = tarn_gateway(model_file, out, compact);
end
